/*
 * Checks both ways an invitation can leave the game: through the platform's share sheet, and
 * through the game's own panel with its copy button. Each test hands the engine a recording
 * service before Open(), triggers sharing, then compares what the recorder holds with the one
 * expected text.
 */
#include "game/menus/native_share_handler.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/services/btn_act_ads_related.hpp"
#include "platform/services/share_sheet.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

constexpr const char* kText =
    "All New Exciting Game\nhttps://play.google.com/store/apps/details?id=com.stuntway.game";

struct ShareTest : test::MenuScene {
    void SetUp() override {
        MenuScene::SetUp();
        SeedWelcomedPlayer();
    }
};

TEST_F(ShareTest, TheShareSheetGetsTheInvitationAndTheStoreLinkUnderTheGamesName) {
    auto sheet = std::make_shared<RecordingShareSheet>();
    engine.SetService<ShareSheet>(sheet);
    Open();
    // Opening the menu may report events of its own; clearing them lets the whole list be compared
    // after the press.
    analytics.clear();
    Press("ShareBtn");
    ASSERT_EQ(sheet->shared().size(), 1u);
    EXPECT_EQ(sheet->shared()[0].title, "Stuntway");
    EXPECT_EQ(sheet->shared()[0].text, kText);
    EXPECT_FALSE(Active("SharePanel"));
    EXPECT_EQ(analytics, std::vector<std::string>{"NativeShare Success="});
}

TEST_F(ShareTest, WithoutAShareSheetTheGamesPanelShowsTheTextAndCopiesIt) {
    auto clipboard = std::make_shared<RecordingClipboard>();
    engine.SetService<Clipboard>(clipboard);
    Open();
    // The ad buttons' share action leads to the same place.
    GameObject* buttons = engine.CreateObject("AdButtons");
    buttons->AddComponent<BtnAct_AdsRelated>()->Call_NativeShare();
    EXPECT_TRUE(Active("SharePanel"));
    EXPECT_EQ(TextOf("ShareText"), kText);
    Press("ShareCopy");
    EXPECT_EQ(clipboard->text(), kText);
    // Copying also closes the panel.
    EXPECT_FALSE(Active("SharePanel"));
}

}  // namespace
}  // namespace sw::game
