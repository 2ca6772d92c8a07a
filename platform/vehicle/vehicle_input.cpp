#include "platform/vehicle/vehicle_input.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {

void VehicleInput::OnPhysicsStep() {
    if (auto* car = GetComponent<VehicleController>())
        car->controls = DrivingInput::For(engine()).controls();
}

void VehicleInput::OnDisable() {
    // Whoever takes over starts from rest, not from the player's last press.
    if (auto* car = GetComponent<VehicleController>()) car->controls = {};
}

SW_REGISTER_COMPONENT(VehicleInput) {}

}  // namespace sw
