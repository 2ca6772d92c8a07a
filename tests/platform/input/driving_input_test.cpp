/*
 * Injects raw keys, pad states and touches into Input and compares the VehicleControls that
 * DrivingInput makes of them. Each test builds a DrivingRig, sends events, runs a frame so that
 * they take effect, and then reads the controls. Keys and fingers stay down until they are
 * released, and settings persist within a rig, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct DrivingRig {
    // Must stay the first member: the references and the screen size below are initialised from
    // it, in declaration order.
    Engine engine;
    DrivingInput& driving = DrivingInput::For(engine);
    Input& input = Input::For(engine);
    glm::vec2 screen{static_cast<float>(DeviceOf(engine).screenWidth),
                     static_cast<float>(DeviceOf(engine).screenHeight)};
    void Frame() { engine.Frame(kFrame); }
    const VehicleControls& c() const { return driving.controls(); }
    // Layout rectangles are fractions of the screen, while touches are in pixels. A rectangle from
    // (0.8, 0.1) to (1.0, 0.3) on a 1000 by 500 screen gives (900, 100).
    glm::vec2 Centre(const ScreenRect& r) const { return (r.min + r.max) * 0.5f * screen; }
};

TEST(DrivingInput, KeyboardAndGamepadAlwaysDrive) {
    struct Case {
        std::vector<Key> keys;
        VehicleControls expected;
    };
    // The whole struct is compared, so each case also checks that the controls it doesn't name
    // stay at their defaults. S reverses through a negative throttle and leaves the brake alone;
    // Left and A together still give -1, not -2.
    const Case cases[] = {{{Key::Up}, {.throttle = 1}},
                          {{Key::S}, {.throttle = -1}},
                          {{Key::W, Key::D}, {.throttle = 1, .steer = 1}},
                          {{Key::Left, Key::A}, {.steer = -1}},
                          {{Key::Space}, {.brake = 1}},
                          {{Key::LeftShift, Key::Right}, {.steer = 1, .handbrake = true}}};
    for (const Case& k : cases) {
        // A new rig for each case, so that keys held in one don't leak into the next.
        DrivingRig r;
        for (Key key : k.keys) r.input.PressKey(key);
        r.Frame();
        EXPECT_EQ(r.c(), k.expected) << "first key " << static_cast<int>(k.keys.front());
    }
    DrivingRig r;
    r.input.SetGamepad({.connected = true, .leftStick = {0.1f, 0}, .rightTrigger = 0.75f});
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.throttle = 0.75f}));  // inside the dead zone: no steering
    // This state replaces the earlier one whole: the right trigger's 0.75 is gone, and the left
    // trigger alone makes the throttle -1.
    r.input.SetGamepad(
        {.connected = true, .leftStick = {-1, 0}, .leftTrigger = 1.0f, .south = true});
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.throttle = -1, .steer = -1, .handbrake = true}));
}

TEST(DrivingInput, SchemeZeroButtonsAndPedals) {
    DrivingRig r;
    const OnScreenLayout& layout = r.driving.onScreen().layout;
    r.input.TouchDown(1, r.Centre(layout.gasPedal));
    r.input.TouchDown(2, r.Centre(layout.steerLeft));
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.throttle = 1, .steer = -1}));
    r.input.TouchUp(2);
    // Finger 1 never lifts: the pedal under it now counts, not the one it first pressed. The brake
    // pedal reverses the throttle, like S and the left trigger.
    r.input.TouchMove(1, r.Centre(layout.brakePedal));  // slid onto the brake
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.throttle = -1}));
    // In scheme 2 the steering buttons are not there.
    r.driving.SetScheme(ControlScheme::SteeringWheel);
    // Finger 1 is still down from before, so only the steering is compared here.
    r.input.TouchDown(3, r.Centre(layout.steerRight));
    r.Frame();
    EXPECT_EQ(r.c().steer, 0.0f);
    // A refused scheme number returns false and leaves the current scheme in place.
    EXPECT_FALSE(r.driving.SetScheme(1));
    EXPECT_EQ(r.driving.scheme(), ControlScheme::SteeringWheel);
}

TEST(DrivingInput, SchemeTwoWheelTurnsWithTheFingerAndSpringsBack) {
    DrivingRig r;
    ASSERT_TRUE(r.driving.SetScheme(2));
    const OnScreenLayout& layout = r.driving.onScreen().layout;
    const glm::vec2 centre = layout.wheelCenter * r.screen;
    // The radius scales with the screen's height alone, which keeps the wheel round in pixels. The
    // factor 0.8 puts the finger inside the rim: a 200-pixel wheel is held 160 pixels from its
    // centre.
    const float radius = layout.wheelRadius * r.screen.y * 0.8f;
    r.input.TouchDown(7, centre + glm::vec2(0, radius));  // top of the wheel
    r.Frame();
    EXPECT_EQ(r.c().steer, 0.0f);
    r.input.TouchMove(7, centre + glm::vec2(radius, 0));  // a quarter turn clockwise
    r.Frame();
    EXPECT_NEAR(r.c().steer, 90.0f / layout.wheelMaxAngle, 1e-3f);
    // The turn goes by quarters because a jump straight from top to bottom would be equally far
    // either way round, leaving its direction open.
    r.input.TouchMove(7, centre + glm::vec2(0, -radius));  // on to half a turn
    r.Frame();
    EXPECT_NEAR(r.c().steer, 1.0f, 1e-3f);
    r.input.TouchUp(7);
    r.Frame();
    // Shortly after the release the wheel must still be on its way back, neither at full lock nor
    // already centred.
    r.Frame();
    const float returning = r.c().steer;
    EXPECT_GT(returning, 0.0f);
    EXPECT_LT(returning, 1.0f);
    // Another half second of frames. The comparison is exact, so the return has to land on zero
    // and not merely approach it.
    for (int i = 0; i < 30; ++i) r.Frame();
    EXPECT_EQ(r.c().steer, 0.0f);
}

TEST(DrivingInput, ScriptedControlsHoldUntilCleared) {
    DrivingRig r;
    r.input.PressKey(Key::Up);
    // Scripted controls replace the player's instead of adding to them: Up is held throughout, yet
    // the throttle stays 0. Once they are cleared, the same held key drives again without a new
    // press.
    r.driving.HoldScripted({.brake = 1});
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.brake = 1}));
    r.driving.ClearScripted();
    r.Frame();
    EXPECT_EQ(r.c(), (VehicleControls{.throttle = 1}));
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The on-screen controls follow the device in the player's hands, the same on every run:
// up after a touch, gone after a key or the pad, gone under a modal page, and a pedal held
// when they go is let go.
TEST(DrivingInput, OnScreenControlsShowOnlyForTouchAndNeverUnderAPage) {
    DrivingRig r;
    r.Frame();
    EXPECT_FALSE(r.driving.onScreenShown()) << "a desktop starts on the keyboard";
    // The pedals are still hidden when this touch lands, yet the same touch both brings them up
    // and presses the gas within one frame.
    r.input.TouchDown(0, r.Centre(r.driving.onScreen().layout.gasPedal));
    r.Frame();
    EXPECT_TRUE(r.driving.onScreenShown());
    EXPECT_EQ(r.c().throttle, 1.0f);
    r.input.PressKey(Key::Space);
    r.Frame();
    EXPECT_FALSE(r.driving.onScreenShown());
    EXPECT_FALSE(r.driving.onScreen().state().gas) << "hidden pedals hold nothing";
    // Finger 0 is still on the gas pedal's place, so a zero throttle shows that hiding the pedals
    // let go of it.
    EXPECT_EQ(r.c().throttle, 0.0f);
    r.input.ReleaseKey(Key::Space);
    r.input.TouchUp(0);
    r.Frame();

    r.driving.onScreenMode = OnScreenMode::Always;
    r.Frame();
    EXPECT_TRUE(r.driving.onScreenShown()) << "a setting can keep them up";
    // This overrides even the Always mode.
    r.driving.onScreenAllowed = false;  // the HUD's finish pages
    r.Frame();
    EXPECT_FALSE(r.driving.onScreenShown());
    r.driving.onScreenAllowed = true;
    r.input.Used(InputDevice::Gamepad);
    r.Frame();
    EXPECT_TRUE(r.driving.onScreenShown());
    // No new event is needed: Auto goes by the device last used, which the pad became while Always
    // was hiding its effect.
    r.driving.onScreenMode = OnScreenMode::Auto;
    r.Frame();
    EXPECT_FALSE(r.driving.onScreenShown()) << "a pad in the hands needs no pedals";
}

TEST(DrivingInput, SteeringSensitivityAndDeadZoneShapeTheStick) {
    struct Case {
        float sensitivity, deadZone, stick, steer;
    };
    // The expected steer is (stick - dead zone) / (1 - dead zone) times the sensitivity, capped at
    // 1. The third case gives (0.6 - 0.2) / 0.8 = 0.5; the last gives 1.6, cut to 1.
    const Case cases[] = {
        {1.0f, 0.15f, 0.10f, 0.0f},  // inside the dead zone
        {1.0f, 0.0f, 0.10f, 0.10f},  // no dead zone
        {1.0f, 0.2f, 0.60f, 0.5f},   // the rest of the travel stretched to the full range
        {0.5f, 0.0f, 1.00f, 0.5f},   // gentler
        {2.0f, 0.0f, 0.40f, 0.8f},   // sharper
        {2.0f, 0.0f, 0.80f, 1.0f},   // but never past full lock
    };
    for (const Case& k : cases) {
        DrivingRig r;
        r.driving.steeringSensitivity = k.sensitivity;
        r.driving.stickDeadZone = k.deadZone;
        r.input.SetGamepad({.connected = true, .leftStick = {k.stick, 0}});
        r.Frame();
        EXPECT_NEAR(r.c().steer, k.steer, 1e-4f) << "sensitivity " << k.sensitivity << " dead zone "
                                                 << k.deadZone << " stick " << k.stick;
    }
}

}  // namespace
}  // namespace sw
