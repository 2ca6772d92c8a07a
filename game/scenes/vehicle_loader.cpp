/*
 * Names a vehicle's template resource and refuses a template whose root lacks a component that
 * driving needs.
 */
#include "game/scenes/vehicle_loader.hpp"

#include "game/play/game_manager.hpp"
#include "platform/core/blueprint.hpp"

namespace sw::game {

std::string VehicleLoader::ResourceName(int index) {
    return "vehicles/" + GameManager::VehicleTemplateName(index);
}

void VehicleLoader::CheckVehicle(const Blueprint& vehicle) {
    const Json& root = vehicle.document();
    // Stops at the first missing type: a root without a components list is reported for Rigidbody
    // alone.
    for (const char* type : {"Rigidbody", "VehicleController", "BoxCollider"}) {
        bool found = false;
        if (root.contains("components")) {
            // An entry without a type reads as "" and matches nothing.
            for (const Json& c : root["components"]) found = found || c.value("type", "") == type;
        }
        if (!found) {
            throw BlueprintError(vehicle.source(), "components",
                                 std::string("a vehicle's root needs a ") + type);
        }
    }
}

}  // namespace sw::game
