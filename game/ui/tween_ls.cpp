#include "game/ui/tween_ls.hpp"

namespace sw::game {

Tween_LS* Tween_LS::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_LS) {
    DescribePageTween(t);
}

}  // namespace sw::game
