// `stuntway sandbox`: the physics sandbox on the headless runner, for tuning the vehicle.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/stuntway/extra_commands.hpp"
#include "apps/stuntway/time_checks.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/regular_file.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/vehicle/physics_sandbox.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw::app {
namespace {

// These defaults stand when an option is left out. The help texts in the registration below repeat
// 20 and 0.5 by hand, so change them together.
struct SandboxOptions {
    double seconds = 20.0;
    bool autodrive = false;
    std::string script;
    double every = 0.5;
};

// Full throttle to the ramp, a light throttle over the gap, then a stop before the wall.
VehicleControls AutoDrive(const VehicleController& car, const SandboxLayout& layout) {
    const float z = car.transform().position().z;
    // Position is tested first, so the car gets full throttle before the ramp's end even while a
    // wheel is off the ground.
    if (z < layout.rampEnd) return {.throttle = 1.0f};
    // The wheel test keeps the light throttle on for as long as the car is airborne. With gapEnd
    // at 100, a car still in the air at z=150 gets 0.3, and braking starts only once all the
    // wheels are down and z is at least 140.
    if (!car.AllWheelsGrounded() || z < layout.gapEnd + 40.0f) return {.throttle = 0.3f};
    return {.brake = 1.0f};
}

// The wheel digits run rear left, rear right, front left, front right, so 1100 means that only the
// rear wheels touch. The up value is 1 when the car is level, 0 on its side and -1 on its roof.
void Report(const Engine& engine, const VehicleController& car) {
    const glm::vec3 p = car.transform().position();
    std::printf(
        "t=%.2f z=%.2f x=%.2f y=%.2f speed=%.2f up=%.3f wheels=%d%d%d%d\n", engine.clock().time(),
        p.z, p.x, p.y, car.ForwardSpeed(), car.transform().up().y,
        car.WheelGrounded(WheelPosition::RearLeft), car.WheelGrounded(WheelPosition::RearRight),
        car.WheelGrounded(WheelPosition::FrontLeft), car.WheelGrounded(WheelPosition::FrontRight));
}

int RunSandbox(const SandboxOptions& options, double frameDt) {
    Engine engine;
    PhysicsSandbox sandbox = BuildPhysicsSandbox(engine);
    VehicleController* car = sandbox.controller.Get();
    car->gameObject().AddComponent<VehicleInput>();
    HeadlessRunner runner(engine, frameDt);
    // A script takes the place of the loop below, so the seconds, autodrive and every options have
    // no effect with it.
    if (!options.script.empty()) {
        std::string text;
        std::string error;
        if (!RegularFile::Read(options.script, kMaxScriptBytes, text, error)) {
            std::cerr << "stuntway sandbox: script " << options.script << ": " << error << "\n";
            return 1;
        }
        ScriptDriver driver(engine, runner, std::cout);
        return driver.Run(text, options.script, std::cerr) ? 0 : 1;
    }
    double nextReport = 0.0;
    // The limit is tested before each frame, so a span of 0 runs no frame and prints nothing.
    while (runner.elapsed() < options.seconds) {
        // The controls are worked out afresh from the car's state after the previous frame and
        // handed over before the next one runs.
        if (options.autodrive)
            DrivingInput::For(engine).HoldScripted(AutoDrive(*car, sandbox.layout));
        runner.Frame();
        // The small margin absorbs rounding in the summed clock: a time a hair under 0.5 still
        // counts as 0.5 instead of reporting one frame late. At most one line is printed per
        // frame, however short the interval.
        if (engine.clock().time() + 1e-9 >= nextReport) {
            Report(engine, *car);
            nextReport += options.every;
        }
    }
    return 0;
}

// CLI11 keeps references to the option fields and fills them when it parses, after this function
// has returned. The returned function holds the shared pointer too, so it reads the parsed values.
const bool kSandbox = AddExtraCommand("sandbox", [](CLI::App& app, AppOptions&) {
    auto options = std::make_shared<SandboxOptions>();
    CLI::App* sub = app.add_subcommand(
        "sandbox", "Drive the physics sandbox headless and print the vehicle's state");
    sub->add_option("--seconds", options->seconds, "Seconds of frames to run (default 20)")
        ->check(SpanOfSeconds());
    sub->add_flag("--autodrive", options->autodrive, "Drive to the ramp, jump the gap and stop");
    sub->add_option("--script", options->script,
                    "Automation script to run instead (drive, brake, dump vehicle, ...)")
        ->check(CLI::ExistingFile);
    sub->add_option("--every", options->every, "Seconds between state lines (default 0.5)")
        ->check(CLI::PositiveNumber);
    return [options](const AppOptions& parsed) { return RunSandbox(*options, parsed.frameDt); };
});

}  // namespace
}  // namespace sw::app
