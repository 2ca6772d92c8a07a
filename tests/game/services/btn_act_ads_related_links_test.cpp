/*
 * Presses the link and video buttons and checks which addresses get opened and when a reward is
 * paid. The link test registers its own MakerLinks and a recording URL opener as engine services
 * before Build, so no browser is involved and the opened addresses can be compared in order. The
 * video test lets the fake network finish the same video first without and then with a reward.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/play/in_game_ui_handler.hpp"
#include "game/services/btn_act_ads_related.hpp"
#include "game/services/maker_links.hpp"
#include "platform/device/device.hpp"
#include "platform/services/url_opener.hpp"
#include "tests/support/ad_fixture.hpp"

namespace sw::game {
namespace {

using AdLinksTest = test::AdFixture;

TEST_F(AdLinksTest, LinkButtonsOpenTheConfiguredPagesAndRefuseAnythingElse) {
    auto links = std::make_shared<MakerLinks>();
    links->facebookPage = "https://facebook.example/stuntway";
    links->youtubeChannel = "https://video.example/@stuntway?sub_confirmation=1";
    links->storeDetails = "https://store.example/details";
    links->privacyPolicy = "file:///etc/passwd";  // a bad setting must not open
    links->termsOfUse = "market://details?id=com.maker.terms";
    links->storeWebDetails = "https://store.example/web";
    engine.SetService<MakerLinks>(links);
    auto opener = std::make_shared<RecordingUrlOpener>(&engine.trace());
    engine.SetService<UrlOpener>(opener);
    // Becomes the id that the rate and share links append to storeDetails.
    DeviceOf(engine).appIdentifier = "com.stuntway.test";
    Build();
    auto* buttons = engine.CreateObject("Buttons")->AddComponent<BtnAct_AdsRelated>();
    Frames();

    buttons->Call_FbLike();
    buttons->Call_YoutubeSubscribe();
    buttons->Call_RateGame();
    buttons->Call_Policy();
    buttons->Call_terms();
    // Five buttons but four addresses, because the file link of Call_Policy is refused and only
    // logged.
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{"https://facebook.example/stuntway",
                                        "https://video.example/@stuntway?sub_confirmation=1",
                                        "https://store.example/details?id=com.stuntway.test",
                                        "https://store.example/web?id=com.maker.terms"}));
    EXPECT_EQ(Logged("link \"file:///etc/passwd\" not opened"), 1);
    EXPECT_EQ(Count("url https://facebook.example/stuntway"), 1);

    // The share link builds the address and reports itself; it opens nothing.
    buttons->Call_FBShareGame();
    EXPECT_EQ(buttons->appUrl, "https://store.example/details?id=com.stuntway.test");
    EXPECT_EQ(Count("analytics NativeShare Success="), 1);
    EXPECT_EQ(opener->opened().size(), 4u);
}

// Playing to the end is not enough: the network must also report the reward. In NoReward mode the
// first video finishes and closes without one, so the success event is missing although the
// callback was called.
TEST_F(AdLinksTest, AVideoButtonPaysItsRewardOnlyForARewardedVideo) {
    Build([](AdManager& m) { m.RotationVideoAdsList = {Ad_Type::IronSource}; },
          FakeAdNetwork::Mode::NoReward);
    ads->PrimeRotations();
    engine.CreateObject("HUD")->AddComponent<InGameUIHandler>();
    auto* buttons = engine.CreateObject("Buttons")->AddComponent<BtnAct_AdsRelated>();
    Frames();
    const auto watch = [&] {
        buttons->BtnAct_CallRewardVideo(6);
        net->FinishVideo();
        net->CloseAd();
        Frames(3);
    };
    watch();
    EXPECT_EQ(Count("analytics Success_2XLCCoins OnrewardSuccess=Level_1"), 0);
    EXPECT_FALSE(ads->RewardSuccessEvent) << "the unrewarded video used the callback up";
    // Switches the same network over to granting rewards; the second watch repeats the same steps,
    // so this setting alone accounts for the different result.
    net->settings().rewardVideos = true;
    watch();
    EXPECT_EQ(Count("analytics Success_2XLCCoins OnrewardSuccess=Level_1"), 1);
}

}  // namespace
}  // namespace sw::game
