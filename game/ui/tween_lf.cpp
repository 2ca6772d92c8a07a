/*
 * Defines the instance pointer of Tween_LF and registers its fields.
 */
#include "game/ui/tween_lf.hpp"

namespace sw::game {

Tween_LF* Tween_LF::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_LF) {
    DescribePageTween(t);
}

}  // namespace sw::game
