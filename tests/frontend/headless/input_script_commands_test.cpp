/*
 * Drives simulated input from text scripts and checks what reaches the game: a sandbox car that
 * accelerates, brakes and turns, and a component that reads the back key. Each test builds its own
 * rig, runs a script to completion, then inspects the engine the script acted on.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"
#include "platform/vehicle/physics_sandbox.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw {
namespace {

// Counts the frames on which back reads as pressed, not the key presses, so a press that lasted
// several frames would give more than one.
struct BackCounter : Component {
    int presses = 0;
    void OnUpdate() override { presses += Input::For(engine()).backPressed() ? 1 : 0; }
};

struct ScriptRig {
    Engine engine;
    HeadlessRunner runner{engine};
    std::ostringstream out, err;
    ScriptDriver driver{engine, runner, out};
    bool Run(const std::string& text) { return driver.Run(text, "test.script", err); }
};

TEST(InputScriptCommands, DriveAndBrakeMoveThePlayersVehicle) {
    ScriptRig r;
    PhysicsSandbox sandbox = BuildPhysicsSandbox(r.engine);
    sandbox.vehicle->AddComponent<VehicleInput>();
    // The waiting second comes before the gas; drive then takes gas, steering and seconds, here
    // full gas, straight, for 4 s.
    ASSERT_TRUE(r.Run("wait 1\ndrive 1 0 4\n")) << r.err.str();
    const float z = sandbox.vehicle->transform().position().z;
    EXPECT_GT(z, 25.0f);
    EXPECT_GT(sandbox.controller->ForwardSpeed(), 15.0f);
    EXPECT_FALSE(DrivingInput::For(r.engine).scripted());  // the wheel is given back
    ASSERT_TRUE(r.Run("brake 4\ndump vehicle\n")) << r.err.str();
    EXPECT_LT(sandbox.controller->Speed(), 0.05f);
    EXPECT_NE(r.out.str().find("wheels 1111"), std::string::npos) << r.out.str();
    // Steering -1 is to the left: the car set off along +z, and its nose must swing towards -x.
    ASSERT_TRUE(r.Run("drive 0.5 -1 2\n"));
    EXPECT_LT(sandbox.vehicle->transform().forward().x, -0.1f);
}

TEST(InputScriptCommands, BackKeyTouchesAndScheme) {
    ScriptRig r;
    auto* counter = r.engine.CreateObject("Counter")->AddComponent<BackCounter>();
    // Three frames follow the key but the counter must read 1, so the press lasts a single frame.
    ASSERT_TRUE(r.Run("key back\nframes 3\nscheme 2\ntouch down 1 300 200\nframes 1\n"))
        << r.err.str();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(DrivingInput::For(r.engine).scheme(), ControlScheme::SteeringWheel);
    ASSERT_EQ(Input::For(r.engine).touchCount(), 1);
    EXPECT_EQ(Input::For(r.engine).touches()[0].position, glm::vec2(300, 200));
    ASSERT_TRUE(r.Run("touch move 1 310 200\nframes 1\ntouch up 1\nframes 2\n")) << r.err.str();
    EXPECT_EQ(Input::For(r.engine).touchCount(), 0);

    // One malformed command each: a scheme number that is refused, gas beyond 1, a negative time,
    // an unknown key, an unknown touch action and a missing coordinate.
    for (const char* bad : {"scheme 1", "drive 2 0 1", "brake -1", "key home", "touch press 1 0 0",
                            "touch down 1 5"}) {
        EXPECT_FALSE(r.Run(bad)) << bad;
    }
}

}  // namespace
}  // namespace sw
