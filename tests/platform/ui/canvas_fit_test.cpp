/*
 * Checks that a canvas takes the shape of the device's screen and that the elements in it stay at
 * their offsets from their anchors. Each test builds a small tree under a Canvas, writes a screen
 * size into the Device, runs a frame so that the layout takes it up, and then compares world
 * rectangles in canvas units. The expected positions are mostly taken from the measured canvas or
 * parent rectangle, so they hold for whatever shape the canvas gets.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/safe_area.hpp"

namespace sw {
namespace {

// One vector serves as both anchors and the pivot, so the element never stretches: its size is
// plainly `size`, and `at` is the offset from a point of the parent to the same point of the
// element. With {1, 1} and {-20, -10} the top-right corner lies 20 left of and 10 below the
// parent's.
GameObject* Element(Engine& engine, GameObject& parent, glm::vec2 anchor, glm::vec2 at,
                    glm::vec2 size) {
    GameObject* o = engine.CreateObject("Element", &parent.transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition(at);
    return o;
}

// A canvas is the screen in canvas units: on a screen of another shape than the reference
// it grows (Expand) or blends (WidthOrHeight), and whatever is anchored inside keeps its
// place from its anchor, down to the children of children.
TEST(CanvasFit, TheCanvasTakesTheScreensShapeAndAnchoredElementsFollow) {
    struct Case {
        ScreenMatch match;
        glm::vec2 screen;
        glm::vec2 size;  // the canvas, canvas units
    };
    // Expand divides by the smaller of the two ratios to 1920x1080, so neither side drops below
    // the reference. For 1024x768 the ratios are 0.533 and 0.711; dividing by 0.533 gives
    // 1920x1440.
    const Case cases[] = {
        {ScreenMatch::Expand, {1920, 1080}, {1920, 1080}},
        {ScreenMatch::Expand, {1024, 768}, {1920, 1440}},
        {ScreenMatch::Expand, {2560, 1080}, {2560, 1080}},
        {ScreenMatch::Expand, {960, 540}, {1920, 1080}},
        {ScreenMatch::WidthOrHeight, {1920, 1080}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps objects and screen sizes from carrying over.
        Engine engine;
        GameObject* root = engine.CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->screenMatch = c.match;
        root->AddComponent<RectTransform>();
        GameObject* corner = Element(engine, *root, {1, 1}, {-20, -10}, {200, 100});
        GameObject* label = Element(engine, *corner, {0, 0}, {5, 5}, {50, 20});
        Device& device = DeviceOf(engine);
        device.screenWidth = static_cast<int>(c.screen.x);
        device.screenHeight = static_cast<int>(c.screen.y);
        engine.Frame(1.0 / 60.0);
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const UiRect screen = root->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(screen.size().x, c.size.x, 0.01f);
        EXPECT_NEAR(screen.size().y, c.size.y, 0.01f);
        EXPECT_EQ(screen.center(), glm::vec2(960, 540)) << "touches map about the same centre";
        const UiRect r = corner->GetComponent<RectTransform>()->WorldRect();
        // On the 1024x768 screen the canvas runs from y = -180 to 1260 about its centre at 540, so
        // this corner lands at (1900, 1250).
        EXPECT_NEAR(r.max.x, screen.max.x - 20, 0.01f);
        EXPECT_NEAR(r.max.y, screen.max.y - 10, 0.01f);
        const UiRect l = label->GetComponent<RectTransform>()->WorldRect();
        EXPECT_NEAR(l.min.x, r.min.x + 5, 0.01f);
        EXPECT_NEAR(l.min.y, r.min.y + 5, 0.01f);
        EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-20, -10));
    }
}

TEST(CanvasFit, TheSafeAreaKeepsClearOfTheScreensInsets) {
    Engine engine;
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>()->screenMatch = ScreenMatch::Expand;
    root->AddComponent<RectTransform>();
    // The rectangle of Safe keeps its defaults here, so where its child ends up is the work of
    // SafeArea.
    GameObject* safe = engine.CreateObject("Safe", &root->transform());
    safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeArea>();
    GameObject* corner = Element(engine, *safe, {0, 1}, {0, 0}, {100, 100});
    Device& device = DeviceOf(engine);
    device.screenWidth = 2400;
    device.screenHeight = 1080;
    device.safeLeft = 120;  // pixels; the canvas is 2400 x 1080 units here
    device.safeTop = 40;
    engine.Frame(1.0 / 60.0);
    const UiRect screen = root->GetComponent<RectTransform>()->WorldRect();
    const UiRect r = corner->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(r.min.x, screen.min.x + 120, 0.01f);
    EXPECT_NEAR(r.max.y, screen.max.y - 40, 0.01f);
    // Nothing is rebuilt after this change, so the last check passes only if the insets are read
    // again on a later frame.
    device.safeLeft = 0;  // the phone turned round: the notch is gone from this side
    engine.Frame(1.0 / 60.0);
    EXPECT_NEAR(corner->GetComponent<RectTransform>()->WorldRect().min.x, screen.min.x, 0.01f);
}

}  // namespace
}  // namespace sw
