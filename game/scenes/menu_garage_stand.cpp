// The garage's stand: one place per vehicle, each building its model when first shown.
#include "game/scenes/menu_garage_stand.hpp"

#include "game/menus/car_scroller.hpp"
#include "game/menus/garage_model.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {
namespace {

constexpr const char* kCarNames[GarageStand::kVehicles] = {
    "GarageCar0", "GarageCar1", "GarageCar2", "GarageCar3", "GarageCar4", "GarageCar5",
    "GarageCar6", "GarageCar7", "GarageCar8", "GarageCar9", "GarageCar10"};

}  // namespace

const char* GarageStand::CarName(int vehicle) {
    return vehicle >= 0 && vehicle < kVehicles ? kCarNames[vehicle] : "";
}

GameObject* GarageStand::Build(Engine& engine, GameObject& turntable) {
    GameObject* holder = engine.CreateObject(kHolderName, &turntable.transform());
    holder->transform().localPosition({0.0f, 0.1f, 0.0f});  // wheels on the stand's top
    auto* scroller = holder->AddComponent<CarScroller>();
    for (int v = 0; v < kVehicles; ++v) {
        // Every place keeps the index order whole, even for a vehicle without a template.
        GameObject* car = engine.CreateObject(kCarNames[v], &holder->transform());
        car->transform().localPosition({0.0f, 0.5f, 0.0f});
        car->SetActive(false);
        car->AddComponent<GarageModel>()->vehicle = v;
        scroller->cars.emplace_back(car);
    }
    return holder;
}

}  // namespace sw::game
