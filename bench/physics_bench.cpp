// Cost of one fixed physics step in a level-sized scene: the vehicle driving among 200
// static track pieces and 20 moving kinematic obstacles. Target: at most 100 µs a step,
// so a minute of play (3,000 steps) simulates in under 0.3 s. BM_PhysicsStep's arguments
// add what a level carries beside the track: extra static colliders (scenery off the road;
// target: 400 of them cost at most +15 %) and dynamic bodies resting on the ground
// (debris; target: 40 of them at most +20 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/physics_sandbox.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using namespace sw;

// Slides back and forth across the track and turns, once per physics step, as the
// level's pistons and spinners do.
struct Swinger : Component {
    glm::vec3 origin{0.0f};
    float phase = 0.0f;
    void OnStart() override { origin = transform().position(); }
    void OnPhysicsStep() override {
        const float t = static_cast<float>(clock().fixedTime()) + phase;
        transform().position(origin + glm::vec3(4.0f * std::sin(t), 0.0f, 0.0f));
        transform().Rotate(glm::vec3(0, 1, 0), 2.0f, Space::World);
    }
};

struct Level {
    Engine engine;
    VehicleController* car = nullptr;
    explicit Level(int extraStatics = 0, int restingBodies = 0) {
        GameObject* ground = engine.CreateObject("Ground");
        ground->transform().position({0, -0.5f, 500});
        ground->AddComponent<BoxCollider>()->size = {80, 1, 1200};
        // Track pieces lining both sides of the run, like rails, posts and props.
        for (int i = 0; i < 199; ++i) {
            GameObject* piece = engine.CreateObject("Piece");
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            piece->transform().position(
                {side * (6.0f + static_cast<float>(i % 5)), 0.5f, 5.0f * static_cast<float>(i)});
            piece->transform().Rotate(glm::vec3(0, 1, 0), static_cast<float>(i * 17 % 90));
            piece->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 3.0f};
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* obstacle = engine.CreateObject("Obstacle");
            obstacle->transform().position({12.0f, 1.0f, 40.0f + 45.0f * static_cast<float>(i)});
            obstacle->AddComponent<Rigidbody>()->isKinematic = true;
            obstacle->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
            obstacle->AddComponent<Swinger>()->phase = static_cast<float>(i);
        }
        // Scenery well off the road: nothing touches it.
        for (int i = 0; i < extraStatics; ++i) {
            GameObject* prop = engine.CreateObject("Prop");
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            prop->transform().position({side * (25.0f + static_cast<float>(i % 7) * 2.0f), 1.0f,
                                        2.5f * static_cast<float>(i)});
            prop->AddComponent<BoxCollider>()->size = {1.5f, 2.0f, 1.5f};
        }
        // Debris lying on the ground beside the road.
        for (int i = 0; i < restingBodies; ++i) {
            GameObject* crate = engine.CreateObject("Debris");
            crate->transform().position({-30.0f - static_cast<float>(i % 4) * 2.0f, 0.5f,
                                         20.0f * static_cast<float>(i / 4) + 10.0f});
            crate->AddComponent<Rigidbody>()->mass = 20.0f;
            crate->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
        }
        car = BuildSandboxVehicle(engine, {0, 0.75f, 0})->GetComponent<VehicleController>();
    }
    // One frame of exactly one fixed step; near the end of the ground the car is put
    // back at the start, still moving, so it keeps driving among the pieces.
    void Step() {
        Transform& t0 = car->transform();
        if (t0.position().z > 950.0f) t0.position({0.0f, t0.position().y, 0.0f});
        const float t = static_cast<float>(engine.clock().time());
        car->controls = {.throttle = 0.7f, .steer = 0.2f * std::sin(t * 0.5f)};
        engine.Frame(engine.clock().fixedDeltaTime());
    }
};

// Time per iteration is the cost of one fixed step (µs).
// Arguments: extra static colliders, resting dynamic bodies.
void BM_PhysicsStep(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Settle, reach speed; resting debris has time to go to sleep.
    for (int i = 0; i < 200; ++i) level.Step();
    for (auto _ : state) level.Step();
    state.counters["colliders"] =
        static_cast<double>(PhysicsWorld::For(level.engine).colliderCount());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({0, 0})
    ->Args({400, 0})
    ->Args({0, 40})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The same minute of play as one figure: 3,000 steps from a fresh level.
void BM_MinuteOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        for (int i = 0; i < 3000; ++i) level->Step();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MinuteOfPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
