#pragma once

#include <string>

namespace sw {
class Blueprint;
}  // namespace sw

namespace sw::game {

/// Checks a vehicle template (data/vehicles/N.json) before it is driven: a template the
/// level manager cannot drive would otherwise sit at the start until the run times out.
class VehicleLoader {
  public:
    /// Vehicle indices that exist: 0..kVehicleCount-1 (10 is the special vehicle).
    static constexpr int kVehicleCount = 13;

    /// Resource name of vehicle `index`: "vehicles/" + (index + 1).
    static std::string ResourceName(int index);
    /// Throws BlueprintError unless the root carries a Rigidbody, a VehicleController and a
    /// BoxCollider (the body the controller drives and the box the triggers see).
    static void CheckVehicle(const Blueprint& vehicle);
};

}  // namespace sw::game
