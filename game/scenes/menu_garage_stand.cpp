// The vehicles of the garage as models only: nothing of them drives, falls or collides, but
// their colliders stay, so a tap on the shown vehicle finds it.
#include "game/scenes/menu_garage_stand.hpp"

#include <string>

#include "game/menus/car_scroller.hpp"
#include "game/play/game_manager.hpp"
#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {
namespace {

constexpr const char* kCarNames[GarageStand::kVehicles] = {
    "GarageCar0", "GarageCar1", "GarageCar2", "GarageCar3", "GarageCar4", "GarageCar5",
    "GarageCar6", "GarageCar7", "GarageCar8", "GarageCar9", "GarageCar10"};

GameObject* MakeModel(Engine& engine, GameObject& holder, int vehicle, std::string& missing) {
    const std::string file = "vehicles/" + GameManager::VehicleTemplateName(vehicle);
    auto blueprint = engine.resources().Get<Blueprint>(file);
    if (!blueprint) {
        // Keep the index order whole: a missing vehicle shows as an empty place.
        missing += (missing.empty() ? "\"" : ", \"") + file + "\"";
        return engine.CreateObject(kCarNames[vehicle], &holder.transform());
    }
    GameObject* car = engine.Instantiate(*blueprint, &holder.transform());
    car->name(kCarNames[vehicle]);
    if (auto* body = car->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    for (Component* component : car->GetComponents<Component>()) {
        if (!dynamic_cast<Rigidbody*>(component) && !dynamic_cast<Collider*>(component))
            component->enabled(false);
    }
    return car;
}

}  // namespace

const char* GarageStand::CarName(int vehicle) {
    return vehicle >= 0 && vehicle < kVehicles ? kCarNames[vehicle] : "";
}

GameObject* GarageStand::Build(Engine& engine, GameObject& turntable) {
    GameObject* holder = engine.CreateObject(kHolderName, &turntable.transform());
    holder->transform().localPosition({0.0f, 0.1f, 0.0f});  // wheels on the stand's top
    auto* scroller = holder->AddComponent<CarScroller>();
    std::string missing;
    for (int v = 0; v < kVehicles; ++v) {
        GameObject* car = MakeModel(engine, *holder, v, missing);
        car->transform().localPosition({0.0f, 0.5f, 0.0f});
        car->SetActive(false);
        scroller->cars.emplace_back(car);
    }
    // The stand is scenery: the menu works without the models, so this is no error; playing
    // a missing vehicle is, and the level says so.
    if (!missing.empty()) Log::Warning("garage: no vehicle template " + missing + " to show");
    return holder;
}

}  // namespace sw::game
