// Cost of the physics step in World01's real levels, with every track piece running: the
// autopilot drives each level to its end while the world's fixed steps are timed one by
// one. Reported per level: the mean and 99th percentile of one physics world step (bodies,
// triggers and their events) and the mean cost of a whole headless frame. Target: at most
// 100 µs a step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "game/bot/play_session.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"

namespace {

using namespace sw;
using Clock = std::chrono::steady_clock;

// Sits between the engine and its physics world and times each step.
struct TimedStepper : PhysicsStepper {
    PhysicsWorld* world = nullptr;
    std::vector<double> stepMicros;
    void Step(double seconds) override {
        const auto start = Clock::now();
        world->Step(seconds);
        stepMicros.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
};

void BM_LevelPhysicsStep(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Log::SetStderrLevel(LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "stuntway-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a data directory");
        return;
    }
    for (auto _ : state) {
        HostOptions options;
        options.dataDir = dir;
        options.memoryPrefs = true;
        options.remote = "none";
        GameHost host(options);
        Engine& engine = host.engine();
        HeadlessRunner runner(engine, 1.0 / 60.0);
        game::StaticVariables::_iSelectedVechicle(0);
        game::PlaySession session(engine, {.level = level, .autopilot = true});
        auto timer = std::make_shared<TimedStepper>();
        double frameMicros = 0.0;
        int frames = 0;
        session.Begin();
        do {
            PhysicsWorld* world = PhysicsWorld::Find(engine);
            if (world && world != timer->world) {
                timer->world = world;
                engine.SetPhysics(timer);
            }
            const auto start = Clock::now();
            runner.Frame();
            frameMicros += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            ++frames;
        } while (!session.Update());
        engine.SetPhysics(engine.ServiceShared<PhysicsWorld>());

        if (timer->stepMicros.empty()) {
            // A level that never loaded steps nothing: say so rather than report zeros.
            state.SkipWithError(("level " + std::to_string(level) +
                                 " ran no physics step: its data was not found or refused")
                                    .c_str());
            break;
        }
        std::vector<double> steps = timer->stepMicros;
        std::sort(steps.begin(), steps.end());
        double sum = 0.0;
        for (double s : steps) sum += s;
        state.counters["steps"] = static_cast<double>(steps.size());
        state.counters["step_mean_us"] = steps.empty() ? 0.0 : sum / steps.size();
        state.counters["step_p99_us"] = steps.empty() ? 0.0 : steps[steps.size() * 99 / 100];
        state.counters["frame_mean_us"] = frames ? frameMicros / frames : 0.0;
        state.counters["complete"] = session.outcome() == game::PlaySession::Outcome::Complete;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelPhysicsStep)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
