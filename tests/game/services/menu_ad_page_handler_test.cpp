// The menu's cross-promotion page in the real menu scene.
#include "game/services/menu_ad_page_handler.hpp"

#include <algorithm>

#include "game/services/ad_manager.hpp"
#include "game/services/maker_links.hpp"
#include "platform/render/texture.hpp"
#include "platform/services/url_opener.hpp"
#include "tests/game/menus/menu_test_scene.hpp"

namespace sw::game {
namespace {

// Sets up the menu with everything the promotion needs except its picture. Each test assigns
// MenuAdTexture itself, before or after Open(), because that order decides whether the page
// appears.
struct MenuAdPage : test::MenuScene {
    AdManager* ads = nullptr;
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<Texture> picture = std::make_shared<Texture>("promo", 8, 4);

    void SetUp() override {
        MenuScene::SetUp();
        engine.SetService<UrlOpener>(opener);
        SeedWelcomedPlayer();
        GameObject* boot = engine.CreateObject("Ads");
        // Keeps the manager through scene loads, so the tests can go on using the `ads` pointer.
        engine.DontDestroyOnLoad(boot);
        ads = boot->AddComponent<AdManager>();
        // The component gets its first frame before the fields below are written.
        engine.Frame(kFrame);
        // What the downloads left: the third entry of the feed, its picture.
        ads->Menu_CrossPromotion_Ad = true;
        ads->CurrentMenuAdIndex = 2;
        ads->MenuAdLinkTo = "com.maker.gamma";
    }
    float CloseScale() { return Find("Btn_MenuAdClose")->transform().localScale().x; }
};

TEST_F(MenuAdPage, OpensWithItsPictureAndTheCloseButtonSpringsInAfterAWhile) {
    ads->MenuAdTexture = picture;
    Open();
    ASSERT_TRUE(Active("MenuAdPage")) << "the home page opens it once the picture is there";
    EXPECT_TRUE(ads->IsMenuAdShown);
    EXPECT_EQ(ImageOf("MenuAdImgNew").texture, picture);
    EXPECT_EQ(prefs().GetInt("CurrentMenuAdIndex", -1), 2) << "remembered for the next run";

    // Out of sight through 2.6 s, springing (past full size) by 2.9 s, full size from 3 s.
    const struct {
        // `at` counts seconds from the opening; `lo` and `hi` bound the button's scale at that
        // moment, so equal bounds demand a fixed size.
        double at;
        float lo, hi;
    } samples[] = {{0.05, 0, 0}, {1.0, 0, 0}, {2.55, 0, 0}, {2.9, 0.6f, 1.3f}, {3.2, 1, 1}};
    double now = 0;
    for (const auto& s : samples) {
        // Advance takes a step, not a moment: going from the sample at 1.0 to the one at 2.55
        // advances 1.55 s.
        Advance(s.at - now);
        now = s.at;
        EXPECT_GE(CloseScale(), s.lo - 1e-3f) << s.at;
        EXPECT_LE(CloseScale(), s.hi + 1e-3f) << s.at;
    }
    Press("Btn_MenuAdClose");
    EXPECT_FALSE(Active("MenuAdPage"));
    EXPECT_TRUE(opener->opened().empty());
}

TEST_F(MenuAdPage, ThePictureOpensTheStorePageClosesAndIsCounted) {
    ads->MenuAdTexture = picture;
    Open();
    ASSERT_TRUE(Active("MenuAdPage"));
    Press("MenuAdImgNew");
    // The address is the store's details page plus the id held in MenuAdLinkTo. Comparing the
    // whole list also rules out a second opening by the same press.
    EXPECT_EQ(opener->opened(),
              std::vector<std::string>{MakerLinks{}.storeWebDetails + "?id=com.maker.gamma"});
    EXPECT_FALSE(Active("MenuAdPage"));
    // The event has neither parameter nor value, so its entry ends in " =". Counting exact matches
    // catches a press that is reported twice.
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "MenuAd_Click ="), 1);
}

TEST_F(MenuAdPage, APictureThatArrivesWhileTheMenuIsUpShowsOnTheNextVisitOfTheHomePage) {
    Open();
    EXPECT_FALSE(Active("MenuAdPage")) << "nothing to show yet";
    ads->MenuAdTexture = picture;
    // Running the Menu page's actions again plays the part of a new visit; the texture was still
    // unset when Open() ran them.
    ads->RunActions(PageType::Menu, 1, 0);
    EXPECT_TRUE(Active("MenuAdPage"));
    EXPECT_EQ(ImageOf("MenuAdImgNew").texture, picture);
}

}  // namespace
}  // namespace sw::game
