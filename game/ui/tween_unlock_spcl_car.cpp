/*
 * Defines the vehicle award pop-up's instance pointer and registers its type.
 */
#include "game/ui/tween_unlock_spcl_car.hpp"

namespace sw::game {

Tween_UnlockSpclCar* Tween_UnlockSpclCar::_instance = nullptr;

SW_REGISTER_COMPONENT(Tween_UnlockSpclCar) {
    DescribePageTween(t);
}

}  // namespace sw::game
