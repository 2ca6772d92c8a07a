/*
 * Defines the special-vehicle pop-up's instance pointer and registers it through
 * DescribePageTween.
 */
#include "game/ui/tween_play_with_specific_car.hpp"

namespace sw::game {

Tween_PlayWithSpecificCar* Tween_PlayWithSpecificCar::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_PlayWithSpecificCar) {
    DescribePageTween(t);
}

}  // namespace sw::game
