#include "game/menus/vehicle_figures.hpp"

#include <cmath>

#include "platform/vehicle/vehicle_tuning.hpp"

namespace sw::game {

int VehicleFigures::Speed(const VehicleTuning& tuning) {
    return static_cast<int>(std::lround(tuning.topSpeed * 3.6f));
}

int VehicleFigures::Acceleration(const VehicleTuning& tuning) {
    if (tuning.mass <= 0.0f) return 0;
    return static_cast<int>(std::lround(tuning.engineForce / tuning.mass * 10.0f));
}

}  // namespace sw::game
