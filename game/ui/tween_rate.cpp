/*
 * Defines the rate-us page's instance pointer and registers its component type.
 */
#include "game/ui/tween_rate.hpp"

namespace sw::game {

Tween_Rate* Tween_Rate::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_Rate) {
    DescribePageTween(t);
}

}  // namespace sw::game
