// The remote values reach the scheduler key by key, and a bad key stops the copy there.
#include "game/services/remote_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "platform/services/local_remote_config.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

using Values = std::map<std::string, std::string>;
constexpr double kFrame = 1.0 / 60.0;

// Reads a document from the source tree, so the tests see the real data. EXPECT_TRUE does not
// leave the function: after a parse failure the test is marked failed and goes on with whatever
// `values` holds.
Values Document(const std::string& file) {
    std::ifstream in(std::string(STUNTWAY_SOURCE_DIR) + "/data/remote/" + file);
    std::stringstream text;
    text << in.rdbuf();
    Values values;
    std::string error;
    EXPECT_TRUE(LocalRemoteConfig::ParseDocument(text.str(), values, error)) << file << error;
    return values;
}

// A boot object whose fetch succeeds at 0.5 s with `values`; `setup` plays the scene data.
struct Boot {
    Engine engine;
    AdManager* ads = nullptr;
    FirebaseController* firebase = nullptr;
    std::vector<std::string> trace;
    // Negative until the hand-off has been seen.
    double handOff = -1;

    // `setup` runs after the ad manager exists and before the controller is added, so its values
    // are in place when the remote ones arrive. An empty function is skipped.
    explicit Boot(const Values& values, const std::function<void(AdManager&)>& setup = {}) {
        StaticVariables::ResetRunState();
        engine.SetService<RemoteConfigService>(std::make_shared<FakeRemoteConfig>(
            engine, FakeRemoteConfig::Outcome::Success, 0.5, values));
        // The listener captures `this`, so a Boot must not be copied or moved.
        engine.trace().AddListener([this](const std::string& e) { trace.push_back(e); });
        Engine::Batch batch(engine);
        GameObject* root = engine.CreateObject("Boot");
        ads = root->AddComponent<AdManager>();
        if (setup) setup(*ads);
        firebase = root->AddComponent<FirebaseController>();
    }
    // `trace` is destroyed before `engine`, being declared later. Destroying the objects here
    // means that a line they send on the way out still finds a living vector.
    ~Boot() { engine.DestroyAll(); }

    // Up to 3.5 s: past the fallback, before the first scene would load.
    void Run() {
        while (engine.clock().time() < 3.5) {
            engine.Frame(kFrame);
            // Only the first ready frame is kept. It is read after the frame has run, so the time
            // can be up to one frame late, which is why the checks allow kFrame.
            if (firebase->IsReadyToLoadScene && handOff < 0) handOff = engine.clock().time();
        }
    }
    // Matches an event without parameter and value, which the trace writes as "analytics NAME =".
    bool Sent(const std::string& event) const {
        return std::find(trace.begin(), trace.end(), "analytics " + event + " =") != trace.end();
    }
};

TEST(RemoteValues, TheEmbeddedDocumentGivesTheGameItsAds) {
    Boot boot(Document("remote_config.json"));
    boot.Run();
    const AdManager& a = *boot.ads;
    EXPECT_TRUE(boot.firebase->IsGotRemotData);
    // 0.5 s for the fetch plus the 1 s timer gives 1.5.
    EXPECT_NEAR(boot.handOff, 1.5, kFrame + 1e-9) << "1 s after the values were copied";
    EXPECT_FALSE(a.Menu_CrossPromotion_Ad);
    EXPECT_TRUE(a.Lvl_Win);
    EXPECT_TRUE(a.Lvl_Fail);
    EXPECT_TRUE(a.Launch_Ad);
    EXPECT_TRUE(a.LvlSelection_Play);
    EXPECT_TRUE(a.Pause_Home);
    EXPECT_FALSE(a.Menu_Play);
    EXPECT_TRUE(a.BannerAd_Menu);
    EXPECT_TRUE(a.BannerAd_Settings);
    EXPECT_FALSE(a.BannerAd_InGame);
    // The list is a sequence of turns, not a set: IronSource appears twice and both places must
    // survive.
    const std::vector<Ad_Type> order{Ad_Type::IronSource, Ad_Type::Admob, Ad_Type::IronSource,
                                     Ad_Type::EngineAds};
    EXPECT_EQ(a.RotationAdsList, order);
    EXPECT_EQ(a.RotationVideoAdsList, order);
    EXPECT_EQ(a.RatingPopInLevels, (std::vector<int>{3, 8, 15}));
    EXPECT_TRUE(a.MenuAdsJsonLink.empty());
    EXPECT_FALSE(boot.Sent("Firebase_LoadRemoteValues_Error"));
}

TEST(RemoteValues, FlagsReadBooleansOrTheirTextsAndAnAbsentMemberIsFalse) {
    Values v;
    v["Menu_CrossPromotion_Ad"] = "true";
    // Mixes texts and real booleans on purpose. "Pause_Home" is left out, so the true set by the
    // scene data below must turn false.
    v["Interstitial_Ads"] = R"({"Launch_Ad": "true", "Menu_Play": true, "Lvl_Win": "false"})";
    v["Rate_InLevels"] = "3";
    v["Banner_Ads"] = R"({"Menu": true, "LvlSelection": true, "WorldSelection": true,
        "Upgrade": true, "InGame": true, "LCPage": true, "LFPage": true, "Settings": true})";
    // Scene data had the flags on; the document's word is final, absent members included.
    Boot boot(v, [](AdManager& a) {
        a.Pause_Home = true;
        a.BannerAd_Pause = true;
    });
    boot.Run();
    const AdManager& a = *boot.ads;
    EXPECT_TRUE(a.Menu_CrossPromotion_Ad);
    EXPECT_TRUE(a.Launch_Ad);
    EXPECT_TRUE(a.Menu_Play);
    EXPECT_FALSE(a.Lvl_Win);
    EXPECT_FALSE(a.Pause_Home);
    EXPECT_TRUE(a.BannerAd_Settings);
    EXPECT_FALSE(a.BannerAd_Pause) << "\"Banner_Ads\" without \"Pause\"";
    // Absent rotation orders keep the lists from scene data.
    EXPECT_EQ(a.RotationAdsList.size(), 3u);
}

// Keys are copied in a fixed order whatever the map holds: the flag groups come before
// Rate_InLevels, and that comes before CrossPromotion_Ads. A bad flag therefore leaves both later
// keys alone, while a bad level list leaves only the links.
TEST(RemoteValues, ABadKeyStopsTheCopyThereAndTheBootWaitsForTheFallback) {
    struct Case {
        const char* name;
        Values values;
        // {7} means the list was never reached, {} that it was emptied before the first part
        // failed. For "5_x" the 5 is stored, then "x" stops the copy, leaving {5}.
        std::vector<int> levels;
        bool linksRead;
        const char* error;  // null when the copy goes through
    };
    const std::string links =
        R"({"Menu_Ad_JsonLink": "file:///menu.json", "Exit_Ad_JsonLink": ""})";
    const Case cases[] = {
        {"three levels",
         {{"Rate_InLevels", "5_12_20"}, {"CrossPromotion_Ads", links}},
         {5, 12, 20},
         true,
         nullptr},
        {"empty",
         {{"Rate_InLevels", ""}, {"CrossPromotion_Ads", links}},
         {},
         false,
         "part \"\" is not a level number"},
        {"a part that is not a number",
         {{"Rate_InLevels", "5_x"}, {"CrossPromotion_Ads", links}},
         {5},
         false,
         "part \"x\" is not a level number"},
        {"a flag that is neither",
         {{"Interstitial_Ads", R"({"Lvl_Win": "yes"})"},
          {"Rate_InLevels", "5"},
          {"CrossPromotion_Ads", links}},
         {7},
         false,
         "\"Lvl_Win\" is \"yes\""},
        {"not an object",
         {{"Banner_Ads", "[true]"}, {"Rate_InLevels", "5"}},
         {7},
         false,
         "remote key \"Banner_Ads\""},
    };
    for (const Case& c : cases) {
        std::optional<test::ExpectErrors> expected;
        // The list type is spelled out because emplace cannot deduce a braced list.
        if (c.error)
            expected.emplace(
                std::initializer_list<std::string>{"Firebase load remote values=", c.error});
        // Marker values from before the fetch: finding 7 or "earlier" afterwards shows that the
        // copy did not get that far.
        Boot boot(c.values, [](AdManager& a) {
            a.RatingPopInLevels = {7};
            a.MenuAdsJsonLink = "earlier";
        });
        boot.Run();
        EXPECT_EQ(boot.ads->RatingPopInLevels, c.levels) << c.name;
        EXPECT_EQ(boot.ads->MenuAdsJsonLink, c.linksRead ? "file:///menu.json" : "earlier")
            << c.name << ": later keys keep their earlier values";
        EXPECT_EQ(boot.Sent("Firebase_LoadRemoteValues_Error"), c.error != nullptr) << c.name;
        // True for the failed copies as well, so the flag tells that the fetch succeeded, not that
        // all keys were taken over.
        EXPECT_TRUE(boot.firebase->IsGotRemotData) << c.name;
        // No 1 s timer after a failed copy: the 3 s fallback hands over.
        EXPECT_NEAR(boot.handOff, c.error ? 3.0 : 1.5, kFrame + 1e-9) << c.name;
    }
}

// Unlike a bad level number, an unknown slot does not end the copy. "1_9" is dropped as a whole,
// its valid 1 included, and the keys after it are still read.
TEST(RemoteValues, AnOrderOfUnknownSlotsKeepsTheRotationAndTheCopyGoesOn) {
    test::ExpectErrors expected("slot \"9\" is not 0..3; the rotation stays as it was");
    Values v{{"Interstitial_AdTypes", R"({"Ads_Order": "1_9"})"},
             {"Rewarded_AdTypes", R"({"Ads_Order": "2_1_0"})"},
             {"Rate_InLevels", "4"}};
    Boot boot(v);
    boot.Run();
    EXPECT_EQ(boot.ads->RotationAdsList,
              (std::vector<Ad_Type>{Ad_Type::Admob, Ad_Type::IronSource, Ad_Type::EngineAds}));
    // "2_1_0" shows the numbering: 2 is EngineAds, 1 is IronSource and 0 is Admob.
    EXPECT_EQ(boot.ads->RotationVideoAdsList,
              (std::vector<Ad_Type>{Ad_Type::EngineAds, Ad_Type::IronSource, Ad_Type::Admob}));
    EXPECT_EQ(boot.ads->RatingPopInLevels, std::vector<int>{4});
    // The ordinary 1 s timer hands over, not the 3 s fallback, so the boot treats this copy as a
    // success.
    EXPECT_NEAR(boot.handOff, 1.5, kFrame + 1e-9);
}

}  // namespace
}  // namespace sw::game
