#include "game/menus/vehicle_figures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/blueprint.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kVehicles = 11;

struct FullThrottle {
    int speedFigure = 0;
    int accelerationFigure = 0;
    float speedAfter2s = 0.0f;   // m/s
    float speedAfter25s = 0.0f;  // m/s
};

// Vehicle `v`'s shipped blueprint on a long flat slab, full throttle from rest.
FullThrottle Drive(int v) {
    Engine engine;
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().position({0, -0.5f, 400});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 1000};
    const auto blueprint = Blueprint::Load(std::string(STUNTWAY_SOURCE_DIR) + "/data/vehicles/" +
                                           std::to_string(v + 1) + ".json");
    GameObject* car = engine.Instantiate(*blueprint);
    car->transform().position({0, 0.75f, -50});
    // Only the physics and the vehicle itself: no player input, no level around it.
    for (Component* c : car->GetComponents<Component>()) {
        if (!dynamic_cast<Rigidbody*>(c) && !dynamic_cast<Collider*>(c) &&
            !dynamic_cast<VehicleController*>(c) && c->TypeName() != "AntiRolling")
            c->enabled(false);
    }
    auto* controller = car->GetComponent<VehicleController>();
    FullThrottle run{VehicleFigures::Speed(controller->tuning),
                     VehicleFigures::Acceleration(controller->tuning)};
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // settle on the wheels
    for (int i = 1; i <= 25 * 60; ++i) {
        controller->controls = {.throttle = 1.0f};
        engine.Frame(kFrame);
        if (i == 2 * 60) run.speedAfter2s = controller->ForwardSpeed();
    }
    run.speedAfter25s = controller->ForwardSpeed();
    engine.DestroyAll();
    return run;
}

TEST(VehicleFigures, TheGaragesFiguresRankTheElevenVehiclesAsTheyDrive) {
    std::vector<FullThrottle> runs;
    for (int v = 0; v < kVehicles; ++v) runs.push_back(Drive(v));
    std::set<std::pair<int, int>> distinct;
    for (int a = 0; a < kVehicles; ++a) {
        distinct.insert({runs[a].speedFigure, runs[a].accelerationFigure});
        // The shown top speed is what the car reaches on the flat.
        EXPECT_NEAR(runs[a].speedAfter25s * 3.6f, runs[a].speedFigure, 6.0f) << "vehicle " << a;
        for (int b = 0; b < kVehicles; ++b) {
            SCOPED_TRACE("vehicles " + std::to_string(a) + " and " + std::to_string(b));
            // A clearly higher figure must be felt: faster at the end, quicker off the line.
            if (runs[a].speedFigure >= runs[b].speedFigure + 8) {
                EXPECT_GT(runs[a].speedAfter25s, runs[b].speedAfter25s);
            }
            if (runs[a].accelerationFigure >= runs[b].accelerationFigure + 12) {
                EXPECT_GT(runs[a].speedAfter2s, runs[b].speedAfter2s);
            }
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kVehicles)) << "two vehicles look alike";
}

}  // namespace
}  // namespace sw::game
