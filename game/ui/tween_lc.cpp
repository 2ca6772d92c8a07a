/*
 * Defines the level-complete page's instance pointer and registers its component type.
 */
#include "game/ui/tween_lc.hpp"

namespace sw::game {

Tween_LC* Tween_LC::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_LC) {
    DescribePageTween(t);
}

}  // namespace sw::game
