/*
 * Starts the play world and inspects its HUD: button wiring and drawing, element rectangles, and
 * which pages are active at the start. Each test calls Start() before it looks anything up. The
 * layout tests read world rectangles in canvas units and allow half a unit of slack at the
 * screen's edges. The window test changes the device's size and runs a frame before it measures,
 * and depends on that order.
 */
#include <gtest/gtest.h>

#include "tests/support/button_wiring.hpp"
#include "tests/support/ui_style_check.hpp"

#include <algorithm>
#include <string>

#include "platform/device/device.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/play/play_test_world.hpp"

namespace sw::game {
namespace {

struct GameplayHudTest : test::PlayWorld {};

TEST_F(GameplayHudTest, EveryButtonReachesAnOperationByItsWiredName) {
    Start();
    // The count returned must reach 20, so a scene with few or no buttons cannot pass for want of
    // anything to check.
    EXPECT_GE(sw::test::ExpectEveryButtonWired(engine), 20);
}

TEST_F(GameplayHudTest, EveryButtonIsDrawnInTheGamesStyle) {
    Start();
    EXPECT_GE(sw::test::ExpectEveryButtonStyled(engine), 20);
}

TEST_F(GameplayHudTest, EverythingFitsA1920By1080Screen) {
    Start();
    engine.FindIncludingInactive("LoadingCanvas")->SetActive(true);  // placed when first shown
    for (GameObject* object : engine.AllObjects()) {
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const UiRect r = rect->WorldRect();
        SCOPED_TRACE(Engine::PathOf(*object));
        EXPECT_GE(r.min.x, -0.5f);
        EXPECT_GE(r.min.y, -0.5f);
        EXPECT_LE(r.max.x, 1920.5f);
        EXPECT_LE(r.max.y, 1080.5f);
    }
}

// Whatever the window's shape, every element of the HUD and its pages lies on the screen,
// the corner readouts sit in their corners (inside the safe area when the screen has a
// notch), and page backdrops cover the screen with no gaps.
TEST_F(GameplayHudTest, TheHudFitsWindowsOfEveryShape) {
    struct Shape {
        const char* name;
        int width, height;
        int notchLeft = 0;  // a notch or rounded corner on the left, pixels
    };
    const Shape shapes[] = {
        {"4:3", 1024, 768},
        {"16:10", 1280, 800},
        {"16:9", 1280, 720},
        {"21:9", 2560, 1080},
        {"900x700", 900, 700},
        {"fullscreen 1920x1200", 1920, 1200},
        {"phone with a notch", 2400, 1080, 120},
    };
    Start();
    engine.FindIncludingInactive("LoadingCanvas")->SetActive(true);  // placed when first shown
    Device& device = DeviceOf(engine);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        device.screenWidth = shape.width;
        device.screenHeight = shape.height;
        device.safeLeft = shape.notchLeft;
        // The new size is only data until a frame runs; rectangles read before it could still be
        // those of the last shape.
        engine.Frame(kFrame);
        for (GameObject* object : engine.AllObjects()) {
            const RectTransform* rect = object->GetComponent<RectTransform>();
            const Canvas* canvas = object->GetComponentInParent<Canvas>();
            if (!rect || !canvas) continue;
            SCOPED_TRACE(Engine::PathOf(*object));
            const UiRect screen = canvas->GetComponent<RectTransform>()->WorldRect();
            const glm::vec2 size = screen.size();
            // Canvas units are not pixels: the canvas spans at least 1920 by 1080, and one side
            // grows to match the window. For 900x700 the width stays 1920 and the height becomes
            // 1920 x 700 / 900, about 1493; for 2560x1080 the height stays 1080 and the width is
            // 2560.
            const float aspect = static_cast<float>(shape.width) / shape.height;
            ASSERT_NEAR(size.x / size.y, aspect, 0.01f) << "the canvas is the window";
            ASSERT_GE(size.x, 1919.0f);
            ASSERT_GE(size.y, 1079.0f);
            const UiRect r = rect->WorldRect();
            EXPECT_GE(r.min.x, screen.min.x - 0.5f);
            EXPECT_GE(r.min.y, screen.min.y - 0.5f);
            EXPECT_LE(r.max.x, screen.max.x + 0.5f);
            EXPECT_LE(r.max.y, screen.max.y + 0.5f);
            const std::string& name = object->name();
            // "Backdrop" is eight letters long, so the length test leaves out an object called
            // just that and keeps those with something in front.
            if (name.size() > 8 && name.ends_with("Backdrop")) {
                EXPECT_NEAR(r.min.x, screen.min.x, 0.5f);
                EXPECT_NEAR(r.max.x, screen.max.x, 0.5f);
                EXPECT_NEAR(r.min.y, screen.min.y, 0.5f);
                EXPECT_NEAR(r.max.y, screen.max.y, 0.5f);
            }
        }
        // Corner readouts hug their corners, clear of the notch.
        const float perPixel = 1920.0f / std::min(shape.width * 1.0f, shape.height * 16.0f / 9.0f);
        const UiRect screen = engine.Find("RccCanvas")->GetComponent<RectTransform>()->WorldRect();
        const UiRect coins = engine.Find("CoinsPanel")->GetComponent<RectTransform>()->WorldRect();
        const UiRect pause = engine.Find("PauseBtn")->GetComponent<RectTransform>()->WorldRect();
        // perPixel turns the notch's pixels into canvas units. On the 2400x1080 phone min(2400,
        // 1920) = 1920 gives one unit per pixel, so the panel starts 30 + 120 = 150 from the left
        // edge. The other shapes have no notch, which leaves the plain margin of 30.
        EXPECT_NEAR(coins.min.x - screen.min.x, 30.0f + shape.notchLeft * perPixel, 1.0f);
        EXPECT_NEAR(screen.max.y - coins.max.y, 24.0f, 1.0f);
        // The notch is on the left, so the right margin stays 30 for every shape.
        EXPECT_NEAR(screen.max.x - pause.max.x, 30.0f, 1.0f);
        EXPECT_NEAR(screen.max.y - pause.max.y, 24.0f, 1.0f);
        const UiRect level = engine.Find("LevelPanel")->GetComponent<RectTransform>()->WorldRect();
        // The comparisons are strict: panels that merely touch fail as well.
        EXPECT_GT(level.min.x, coins.max.x) << "the top readouts do not overlap";
        EXPECT_LT(level.max.x, pause.min.x);
    }
}

TEST_F(GameplayHudTest, PlayStartsOnTheControlsWithEveryPageHidden) {
    Start();
    EXPECT_TRUE(Active("RccCanvas"));
    EXPECT_TRUE(Active("OurCanvas"));
    EXPECT_FALSE(Active("LoadingCanvas"));
    for (const char* page :
         {"LevelComplete", "DoubleCoinsOffer", "LevelFaild", "Pause", "Revive", "SavepointHelp",
          "CoinsReward", "UnlockNewWorld", "UnlockSpclCar", "PlayWithSpecificCar"})
        EXPECT_FALSE(Active(page)) << page;
    EXPECT_EQ(TextOf("TotalCoinsText"), "0");
}

}  // namespace
}  // namespace sw::game
