/*
 * Checks which presses the ad overlay takes from the game, using a fake ad network and a
 * hand-stepped engine. Each test puts an ad up through the network, presses points on a 1280 by
 * 720 drawing, and reads the result back from the network's state or events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/desktop/ad_overlay_view.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/fake_ad_network.hpp"

namespace sw {
namespace {

constexpr glm::ivec2 kDrawing{1280, 720};

// The engine is declared first because the network and the view are built from it, and so it is
// also destroyed last.
struct AdOverlayTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<FakeAdNetwork> net =
        std::make_shared<FakeAdNetwork>(engine, FakeAdNetwork::Mode::Fill);
    AdOverlayView view{engine};
    void SetUp() override {
        engine.SetService<AdNetwork>(net);
        net->settings().interstitialCloseDelay = 3;
        net->Init("key");
    }
    // Asks the view for the button's rectangle, so the tests follow the layout if it moves.
    glm::vec2 CloseCentre() const {
        glm::vec2 min, max;
        AdOverlayView::CloseButton(kDrawing, min, max);
        return (min + max) * 0.5f;
    }
    // Rounds to whole frames: 3.1 s is 186 frames and 0.05 s is 3.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
    }
};

TEST_F(AdOverlayTest, ACardTakesEveryPressAndClosesOnlyOnceItsButtonIsUp) {
    net->LoadInterstitial();
    net->ShowInterstitial();
    ASSERT_NE(net->screen(), nullptr);
    EXPECT_TRUE(view.Covering());
    EXPECT_TRUE(view.PressAt(CloseCentre(), kDrawing)) << "the game never sees it";
    EXPECT_TRUE(view.Back());
    EXPECT_NE(net->screen(), nullptr) << "no close button yet, by press or by back";
    EXPECT_TRUE(view.PressAt({100, 600}, kDrawing));
    // Just past the close delay of 3 set in SetUp.
    Run(3.1);
    EXPECT_TRUE(view.PressAt({100, 600}, kDrawing));
    EXPECT_NE(net->screen(), nullptr) << "a press on the ad itself is a click, not a close";
    EXPECT_TRUE(view.PressAt(CloseCentre(), kDrawing));
    EXPECT_EQ(net->screen(), nullptr);
    EXPECT_FALSE(view.Covering());
    EXPECT_FALSE(view.PressAt({100, 100}, kDrawing)) << "with the ad gone the game has its presses";
}

TEST_F(AdOverlayTest, TheBannerTakesOnlyPressesOnItsStrip) {
    net->LoadBanner();
    Run(0.1);
    net->DisplayBanner();
    ASSERT_TRUE(net->banner().visible);
    // The strip lies along the bottom edge with y growing downwards, so 5 above its top misses and
    // half its height hits.
    const float strip = AdOverlayView::BannerHeight(kDrawing.y);
    std::vector<std::string> clicks;
    net->Subscribe(AdEvent::BannerClicked,
                   [&](const AdEventArgs&) { clicks.push_back("clicked"); });
    EXPECT_FALSE(view.PressAt({640, kDrawing.y - strip - 5}, kDrawing));
    EXPECT_TRUE(view.PressAt({640, kDrawing.y - strip * 0.5f}, kDrawing));
    Run(0.05);
    // Exactly one, since the earlier press above the strip must not count as a click.
    EXPECT_EQ(clicks.size(), 1u);
    net->HideBanner();
    EXPECT_FALSE(view.PressAt({640, kDrawing.y - strip * 0.5f}, kDrawing))
        << "a hidden banner takes nothing";
}

}  // namespace
}  // namespace sw
