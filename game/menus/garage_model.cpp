// The vehicles of the garage as models only: nothing of them drives, falls or collides, but
// their colliders stay, so a tap on the shown vehicle finds it.
#include "game/menus/garage_model.hpp"

#include <string>

#include "game/play/game_manager.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(GarageModel) {
    t.Field("vehicle", &GarageModel::vehicle);
}

void GarageModel::OnEnable() {
    Model();
}

void GarageModel::OnDestroy() {
    model_.Reset();
}

GameObject* GarageModel::Model() {
    if (tried_) return model_.Get();
    tried_ = true;
    const std::string file = "vehicles/" + GameManager::VehicleTemplateName(vehicle);
    auto blueprint = engine().resources().Get<Blueprint>(file);
    if (!blueprint) {
        // The stand is scenery: the menu works without the model, so this is no error;
        // playing a missing vehicle is, and the level says so.
        Log::Warning("garage: no vehicle template \"" + file + "\" to show");
        return nullptr;
    }
    GameObject* car = engine().Instantiate(*blueprint, &transform());
    // The place carries the pose the stand gives it (its slide, spin and height).
    car->transform().localPosition(glm::vec3(0.0f));
    car->transform().localRotation(glm::quat(1, 0, 0, 0));
    if (auto* body = car->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    for (Component* component : car->GetComponents<Component>()) {
        if (!dynamic_cast<Rigidbody*>(component) && !dynamic_cast<Collider*>(component))
            component->enabled(false);
    }
    model_ = Ref<GameObject>(car);
    return car;
}

const VehicleTuning* GarageModel::Tuning() {
    GameObject* car = Model();
    const auto* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    return controller ? &controller->tuning : nullptr;
}

}  // namespace sw::game
