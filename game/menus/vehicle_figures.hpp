#pragma once

namespace sw {
struct VehicleTuning;
}

namespace sw::game {

/// The garage's speed and acceleration figures, read off a vehicle's tuning so that what
/// the garage promises is what the car does.
class VehicleFigures {
  public:
    /// Top speed in km/h.
    static int Speed(const VehicleTuning& tuning);
    /// Pull from rest in tenths of m/s²: the engine's force over the mass, as far as the
    /// driven tyres' grip carries it.
    static int Acceleration(const VehicleTuning& tuning);
};

}  // namespace sw::game
