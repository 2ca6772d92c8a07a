#include "game/menus/vehicle_figures.hpp"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_tuning.hpp"

namespace sw::game {

int VehicleFigures::Speed(const VehicleTuning& tuning) {
    return static_cast<int>(std::lround(tuning.topSpeed * 3.6f));
}

int VehicleFigures::Acceleration(const VehicleTuning& tuning) {
    if (tuning.mass <= 0.0f) return 0;
    // Off the line a two-wheel drive only has the grip of its driven axle, which carries a
    // little more than half the weight once the car squats.
    constexpr float kGravity = 9.81f;  // m/s²
    constexpr float kDrivenShare = 0.55f;
    const float share = tuning.drive == DriveWheels::All ? 1.0f : kDrivenShare;
    const float engine = tuning.engineForce / tuning.mass;
    const float traction = tuning.grip * kGravity * share;
    return static_cast<int>(std::lround(std::min(engine, traction) * 10.0f));
}

}  // namespace sw::game
