/*
 * Sends touches into the input and runs whole engine frames to see whether the UI or the driving
 * controls get them. The bridge claims a touch that starts on the button, and a claimed touch is
 * kept from the pedals; a touch that starts elsewhere stays unclaimed for its whole life. Touch
 * calls only take effect for the button and pedals once a frame has run, so each test calls Frame
 * before it checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frontend/desktop/ui_pointer_bridge.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw {
namespace {

// A 1920 × 1080 screen (the device default) with one button in its middle.
struct BridgeFixture : ::testing::Test {
    Engine engine;
    Input& input = Input::For(engine);
    DrivingInput& driving = DrivingInput::For(engine);
    // Held by pointer so that a test can destroy it while the engine lives on. It is declared
    // after the engine, so it is also destroyed before it.
    std::unique_ptr<UiPointerBridge> bridge = std::make_unique<UiPointerBridge>(engine);
    Button* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* play = engine.CreateObject("Play", &canvas->transform());
        play->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        play->AddComponent<Image>();
        button = play->AddComponent<Button>();
        // The listener captures the fixture, whose counter adds up the clicks of one test; each
        // test gets a fresh fixture starting at 0.
        button->AddListener([this] { ++clicks; });
    }
    void Frame() { engine.Frame(1.0 / 60.0); }
};

TEST_F(BridgeFixture, TouchOnTheUiClicksOnceAndIsHiddenFromTheDrivingControls) {
    input.TouchDown(0, {960, 540});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.touches()[0].claimed);
    EXPECT_TRUE(button->pressed());
    input.TouchMove(0, {965, 545});
    input.TouchUp(0);
    Frame();
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 1) << "one press, one click";
    EXPECT_EQ(input.touchCount(), 0);

    // Down and up between two frames: still one click, over two frames.
    input.TouchDown(0, {960, 540});
    input.TouchUp(0);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(BridgeFixture, TouchBesideTheUiIsTheGamesAndWorksThePedals) {
    const ScreenRect& pedal = driving.onScreen().layout.brakePedal;
    // The layout is in fractions of the screen, while touches are in pixels, so the pedal's
    // midpoint is scaled by the screen size.
    input.TouchDown(0, (pedal.min + pedal.max) * 0.5f * glm::vec2(1920, 1080));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.touches()[0].claimed);
    EXPECT_TRUE(driving.onScreen().state().brake);
    EXPECT_FALSE(button->pressed());
    // Sliding onto the button later does not hand the touch to the UI.
    input.TouchMove(0, {960, 540});
    input.TouchUp(0);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(BridgeFixture, AGoneBridgeHearsNothingMore) {
    input.TouchDown(0, {960, 540});
    Frame();
    bridge.reset();  // mid-press: the input must not call into it again
    input.TouchUp(0);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 0);
    // A new finger on the same spot stays unclaimed, which shows that claiming ended with the
    // bridge and not just the old press.
    input.TouchDown(1, {960, 540});
    Frame();
    EXPECT_FALSE(input.touches()[0].claimed);
}

}  // namespace
}  // namespace sw
