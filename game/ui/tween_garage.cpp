/*
 * Defines the garage page's instance pointer and registers its component type.
 */
#include "game/ui/tween_garage.hpp"

namespace sw::game {

Tween_Garage* Tween_Garage::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_Garage) {
    DescribePageTween(t);
}

}  // namespace sw::game
