/*
 * Exercises the exit page on the real menu scene, both through the back key and through direct
 * calls to its handler. The fixture puts an ad manager and recording services in place before the
 * scene loads; each test then opens the menu and reads back which layout is up, which link was
 * opened or whether the app is finishing. A finished download is imitated by filling the ad
 * manager's two lists, which share one index.
 */
#include "game/menus/exit_page_handler.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/services/ad_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/render/texture.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/services/url_opener.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

struct ExitPageTest : test::MenuScene {
    AdManager* ads = nullptr;
    // Held here as well as handed to the engine, so that a test can read what the page asked for
    // after a press.
    std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<HostActivity> host = std::make_shared<HostActivity>();

    void SetUp() override {
        MenuScene::SetUp();
        engine.SetService<UrlOpener>(urls);
        engine.SetService<HostActivity>(host);
        DeviceOf(engine).reachableViaLocalArea = true;
        GameObject* boot = engine.CreateObject("Ads");
        // Opening the menu loads a scene; the ad object has to outlive that load, or `ads` would
        // point at a destroyed component.
        engine.DontDestroyOnLoad(boot);
        ads = boot->AddComponent<AdManager>();
        SeedWelcomedPlayer();
    }
    /// The exit feed as its download leaves it: `count` images with their packages.
    void Downloaded(int count) {
        // Both lists grow together because slot n takes its picture and its link from index n - 1:
        // slot 2 shows Tile1 and opens com.example.game1.
        for (int i = 0; i < count; ++i) {
            ads->ExitAdTextureList.push_back(
                std::make_shared<Texture>("Tile" + std::to_string(i), 4, 4));
            ads->ExitAdLinkToList.push_back("com.example.game" + std::to_string(i));
        }
    }
    ExitPageHandler& exitPage() { return *ExitPageHandler::Instance; }
    std::vector<bool> Slots(const std::string& prefix) {
        std::vector<bool> shown;
        for (int i = 1; i <= 4; ++i) shown.push_back(Active(prefix + std::to_string(i)));
        return shown;
    }
};

TEST_F(ExitPageTest, TheBackKeyOnTheHomePageOpensTheExitPageAndASecondPressClosesIt) {
    Open();
    Advance(1);
    PressBack();
    EXPECT_TRUE(exitPage().IsExitPageOpened);
    EXPECT_TRUE(Active("ExitPage_NoAd"));  // nothing downloaded yet
    EXPECT_TRUE(Active("MenuPage"));
    PressBack();
    EXPECT_FALSE(exitPage().IsExitPageOpened);
    EXPECT_FALSE(Active("ExitPage_NoAd"));
    // Closing the page with the key must leave the app running.
    EXPECT_FALSE(host->finishing());
}

TEST_F(ExitPageTest, TheBackKeyElsewhereStepsBackWithoutOpeningTheExitPage) {
    Open();
    Advance(1);
    menu().Menu_Action("Garage");
    Advance(1);
    PressBack();
    EXPECT_EQ(menu().CurrentGameState, MenuUIManager::GameState::Menu);
    EXPECT_FALSE(exitPage().IsExitPageOpened) << "the press that led home must not also open it";
    Advance(1);
    menu().DailyRewardCloseButton();
    Find("DailyRewardPannel")->SetActive(true);  // a panel over the home page has the key
    PressBack();
    EXPECT_FALSE(exitPage().IsExitPageOpened);
}

TEST_F(ExitPageTest, DownloadedTilesFillTheSlotsOfTheScreensLayoutInOrder) {
    struct Case {
        bool landscape;
        bool online;
        int images;
        const char* variant;
        std::vector<bool> slots;
    };
    const Case cases[] = {
        {true, true, 3, "ExitPage_LandScape", {true, true, true, false}},
        {true, true, 6, "ExitPage_LandScape", {true, true, true, true}},
        {false, true, 2, "ExitPage_Portrait", {true, true, false, false}},
        {true, false, 3, "ExitPage_NoAd", {false, false, false, false}},
    };
    Open();
    // The rows share one loaded scene, so both lists are emptied first. Six images still fill only
    // four slots, and offline the three images on hand are not shown.
    for (const Case& c : cases) {
        ads->ExitAdTextureList.clear();
        ads->ExitAdLinkToList.clear();
        Downloaded(c.images);
        ads->IsLandScapeGame = c.landscape;
        DeviceOf(engine).reachableViaLocalArea = c.online;
        exitPage().Open();
        for (const char* v : {"ExitPage_LandScape", "ExitPage_Portrait", "ExitPage_NoAd"})
            EXPECT_EQ(Active(v), std::string(v) == c.variant) << c.variant << " " << v;
        const std::string prefix = c.landscape ? "ExitAdLandscape" : "ExitAdPortrait";
        if (c.online) {
            EXPECT_EQ(Slots(prefix), c.slots) << c.variant << " " << c.images;
            // Each online row has at least two images, so index 1 exists.
            EXPECT_EQ(ImageOf(prefix + "2").texture, ads->ExitAdTextureList[1]);
        }
        exitPage().NoClick();
        EXPECT_FALSE(Active(c.variant));
    }
}

TEST_F(ExitPageTest, ATileOpensItsAppsStorePageAndLogsTheClickWhileThePageStaysOpen) {
    Downloaded(3);
    ads->IsLandScapeGame = true;
    Open();
    exitPage().Open();
    // Events logged before the press are dropped, because the comparison below is exact and must
    // see the click alone.
    analytics.clear();
    Press("ExitAdLandscape2");
    ASSERT_EQ(urls->opened().size(), 1u);
    EXPECT_EQ(urls->opened()[0], "https://play.google.com/store/apps/details?id=com.example.game1");
    EXPECT_EQ(analytics, std::vector<std::string>{"ExitAd_Click ="});
    EXPECT_TRUE(exitPage().IsExitPageOpened);
    exitPage().ExitAdClick(7);  // no such tile: nothing opens
    EXPECT_EQ(urls->opened().size(), 1u);
}

TEST_F(ExitPageTest, YesSendsTheGameToTheBackgroundAndFinishesIt) {
    Open();
    Advance(1);
    PressBack();
    Press("ExitPage_NoAdYes");
    // Yes does both: one move to the back, and the activity marked as finishing.
    EXPECT_EQ(host->timesMovedToBack(), 1);
    EXPECT_TRUE(host->finishing());
}

}  // namespace
}  // namespace sw::game
