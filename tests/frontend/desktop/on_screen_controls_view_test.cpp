#include <gtest/gtest.h>

#include "frontend/desktop/on_screen_controls_view.hpp"

namespace sw {
namespace {

// The layout is in shares of the screen from its bottom-left corner; drawing is in pixels
// from the top-left. A pedal low on the right must land low on the right of the window.
TEST(PlaceOnScreen, FlipsSharesFromTheBottomIntoPixelsFromTheTop) {
    OnScreenLayout layout;
    layout.gasPedal = {{0.8f, 0.1f}, {0.9f, 0.4f}};
    layout.wheelCenter = {0.25f, 0.25f};
    layout.wheelRadius = 0.2f;
    const OnScreenPixels p = PlaceOnScreen(layout, {1000, 500});
    EXPECT_FLOAT_EQ(p.gasPedal.min.x, 800);
    EXPECT_FLOAT_EQ(p.gasPedal.max.x, 900);
    EXPECT_FLOAT_EQ(p.gasPedal.min.y, 300);  // top edge: 40 % up is 60 % down
    EXPECT_FLOAT_EQ(p.gasPedal.max.y, 450);
    EXPECT_FLOAT_EQ(p.wheelCenter.x, 250);
    EXPECT_FLOAT_EQ(p.wheelCenter.y, 375);
    EXPECT_FLOAT_EQ(p.wheelRadius, 100) << "a share of the height, so the wheel stays round";

    // Every control of the default layout is inside the window and where touches find it.
    const OnScreenLayout standard;
    const glm::vec2 window(1280, 720);
    const OnScreenPixels d = PlaceOnScreen(standard, window);
    const std::pair<PixelRect, ScreenRect> pads[] = {{d.steerLeft, standard.steerLeft},
                                                     {d.steerRight, standard.steerRight},
                                                     {d.brakePedal, standard.brakePedal},
                                                     {d.gasPedal, standard.gasPedal},
                                                     {d.handbrake, standard.handbrake}};
    for (const auto& [drawn, touched] : pads) {
        EXPECT_GE(drawn.min.x, 0);
        EXPECT_LE(drawn.max.x, window.x);
        EXPECT_GE(drawn.min.y, 0);
        EXPECT_LE(drawn.max.y, window.y);
        // The middle of what is drawn, as a touch (bottom-left origin) sees it.
        const glm::vec2 mid = (drawn.min + drawn.max) * 0.5f;
        EXPECT_TRUE(touched.Contains({mid.x / window.x, 1.0f - mid.y / window.y}));
    }
}

}  // namespace
}  // namespace sw
