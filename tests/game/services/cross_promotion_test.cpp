// The cross-promotion feeds and their pictures, served from 127.0.0.1, as the boot's remote
// values start them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/services/menu_ad_page_handler.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/memory_pref_store.hpp"
#include "platform/render/texture.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "platform/services/local_remote_config.hpp"
#include "platform/services/local_web_download.hpp"
#include "tests/support/expect_errors.hpp"
#include "tests/support/local_http_server.hpp"

namespace sw::game {
namespace {

using Values = std::map<std::string, std::string>;
using test::HttpReply;
// Length of one step of the game clock; the two seconds played by Start come to about 120 steps.
constexpr double kFrame = 1.0 / 60.0;
const std::string kSelf = "com.stuntway.game";  // the device's app identifier

// Reads a file below the source directory in binary mode, so picture bytes arrive unchanged. A
// file that cannot be opened gives an empty string, not an error, and shows up only later as a
// picture or document that fails to load.
std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(STUNTWAY_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Entry {
    std::string image;  // a path on the server
    std::string package;
};

// The server and the preference store belong to the test, while Start makes a new engine each
// time. What the game saves in one start is therefore found by the next, which is what the
// rotation test relies on.
struct CrossPromotion : ::testing::Test {
    test::LocalHttpServer server;
    std::shared_ptr<MemoryPrefStore> prefs = std::make_shared<MemoryPrefStore>();
    std::string png = SourceFile("data/remote/promo/trucks.png");
    std::string jpeg = SourceFile("data/remote/promo/bikes.jpg");

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing runs against a
        // server that has no port.
        ASSERT_GT(server.port(), 0);
        // Silences only the terminal; log listeners still receive the warnings the tests collect.
        // The setting is global, so TearDown has to put it back.
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Builds the feed document, turning each image path into a full address on the test server.
    // Strings are inserted without escaping, so they must not contain quotes or backslashes. The
    // extra "title" checks that unknown fields do no harm.
    std::string Feed(const std::vector<Entry>& entries) const {
        std::string apps;
        for (const Entry& e : entries) {
            if (!apps.empty()) apps += ",";
            apps += R"({"appimage": ")" + server.Url(e.image) + R"(", "apppackage": ")" +
                    e.package + R"(", "title": "ignored"})";
        }
        return R"({"Apps": [)" + apps + "]}";
    }

    // Every remote value travels as text: the switch is a word, the level list is "3", and
    // CrossPromotion_Ads is a JSON document inside a string, holding the links to both feeds.
    Values Remote(bool menuAd, bool menuFeed = true, bool exitFeed = true) const {
        const std::string menu = menuFeed ? server.Url("/menu.json") : "";
        const std::string exit = exitFeed ? server.Url("/exit.json") : "";
        return {{"Menu_CrossPromotion_Ad", menuAd ? "true" : "false"},
                {"Rate_InLevels", "3"},
                {"CrossPromotion_Ads", R"({"Menu_Ad_JsonLink": ")" + menu +
                                           R"(", "Exit_Ad_JsonLink": ")" + exit + R"("})"}};
    }

    // One start of the game: the boot objects on a fresh engine over the same store, the
    // fetch answering at 0.1 s, two seconds of play. `showPage` opens the menu ad page
    // once its picture is there, as the home page would.
    struct Run {
        // Everything here is copied from the manager before its engine is torn down; the shared
        // pointers keep the textures usable afterwards.
        std::shared_ptr<Texture> menuTexture;
        std::string menuLink;
        int menuIndex = -1;
        int menuCount = 0;
        std::vector<std::shared_ptr<Texture>> exitTextures;
        // exitLinksAll and exitImages have an entry for each accepted feed entry. exitLinks has
        // only those whose picture arrived, so it matches exitTextures position by position.
        std::vector<std::string> exitLinks, exitLinksAll, exitImages;
        int exitCount = 0;
    };
    Run Start(const Values& remote, bool showPage = false, WebDownloadDef def = {}) {
        // Static state outlives an engine, so without this a second start in the same test would
        // carry on from the first one's values.
        StaticVariables::ResetRunState();
        Engine engine;
        engine.SetPrefs(prefs);
        engine.mainThread().SetSettleTimeout(10.0);
        // The services are registered before any boot object exists, so the components find them
        // from their first frame on.
        engine.SetService<RemoteConfigService>(std::make_shared<FakeRemoteConfig>(
            engine, FakeRemoteConfig::Outcome::Success, 0.1, remote));
        engine.SetService<WebDownload>(
            std::make_shared<LocalWebDownload>(engine.mainThread(), def));
        AdManager* ads = nullptr;
        {
            Engine::Batch batch(engine);
            GameObject* root = engine.CreateObject("Boot");
            ads = root->AddComponent<AdManager>();
            root->AddComponent<FirebaseController>()->IsReadyToLoadScene = true;
            engine.CreateObject("MenuAd")->AddComponent<MenuAdPageHandler>();
        }
        bool shown = false;
        // Measured on the game clock: the remote values arrive at 0.1 s, which leaves the rest of
        // the two seconds for feeds and pictures.
        while (engine.clock().time() < 2.0) {
            engine.Frame(kFrame);
            // Waits for the texture and opens the page a single time, since it is the showing that
            // moves the stored rotation on.
            if (showPage && !shown && ads->MenuAdTexture) {
                MenuAdPageHandler::instance->Open();
                shown = true;
            }
        }
        // Filled by position, so the order must follow the fields of Run. Swapping neighbours of
        // the same type, such as exitLinks and exitLinksAll, would still compile and mix up the
        // results.
        Run r{ads->MenuAdTexture,        ads->MenuAdLinkTo,
              ads->CurrentMenuAdIndex,   ads->TotalAvailableMenuAdsCount,
              ads->ExitAdTextureList,    ads->ExitAdLinkToList,
              ads->ExitAdLinkToList_All, ads->ExitAdImgLinkList,
              ads->TotalExitAdsCount};
        // `ads` must not be used after this, which is why the copy is made first.
        engine.DestroyAll();
        return r;
    }
};

TEST_F(CrossPromotion, TheMenuAdStepsOnEachTimeItIsShownAndSkipsThisApp) {
    server.Route("/menu.json", HttpReply::Ok(Feed({{"/a.png", "com.maker.alpha"},
                                                   {"/b.png", kSelf},
                                                   {"/c.jpg", "com.maker.gamma"}})));
    server.Route("/a.png", HttpReply::Ok(png, "image/png"));
    server.Route("/b.png", HttpReply::Ok(png, "image/png"));
    server.Route("/c.jpg", HttpReply::Ok(jpeg, "image/jpeg"));
    // The skipping of entry B is only tested if a new engine's device really carries kSelf as its
    // identifier, so this is settled first. The temporary engine lives until the end of the
    // statement.
    ASSERT_EQ(DeviceOf(*std::make_unique<Engine>()).appIdentifier, kSelf);

    struct Step {
        bool shown;
        const char* link;
        int index;
    };
    // Stored index −1: A; after A was shown, C (B is this app); after C, A again; a run
    // whose page never opened leaves the rotation where it was.
    const Step steps[] = {{true, "com.maker.alpha", 0},
                          {true, "com.maker.gamma", 2},
                          {false, "com.maker.alpha", 0},
                          {true, "com.maker.alpha", 0},
                          {true, "com.maker.gamma", 2}};
    // Each start continues from the index stored by the one before. Run 1 skips index 1 and stores
    // 2; run 2 wraps to 0 but is not shown, so 2 stays stored and run 3 gets 0 again; run 3 is
    // shown, so run 4 moves on to 2.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Run r = Start(Remote(true, true, false), steps[i].shown);
        EXPECT_EQ(r.menuLink, steps[i].link) << "run " << i;
        EXPECT_EQ(r.menuIndex, steps[i].index) << "run " << i;
        // Counts the whole feed, including this app's own entry, which is only passed over when
        // choosing.
        EXPECT_EQ(r.menuCount, 3) << "run " << i;
        ASSERT_TRUE(r.menuTexture) << "run " << i;
        // The sample PNG and the sample JPEG are both 320 by 180, so real dimensions here show
        // that either format was decoded.
        EXPECT_EQ(r.menuTexture->width(), 320);
        EXPECT_EQ(r.menuTexture->height(), 180);
    }
    EXPECT_EQ(server.Count("/b.png"), 0) << "this app's own picture is never fetched";
    EXPECT_EQ(prefs->GetInt("CurrentMenuAdIndex", -1), 2);
    // An index stored from a longer feed, or anything else past the end, starts over.
    for (int stored : {5, 2147483647, -7}) {
        // 5 lies past the three entries, 2147483647 would overflow an int if one were added before
        // the range check, and -7 lies below the starting value of -1.
        prefs->SetInt("CurrentMenuAdIndex", stored);
        EXPECT_EQ(Start(Remote(true, true, false)).menuLink, "com.maker.alpha") << stored;
    }
}

TEST_F(CrossPromotion, AFeedOfOnlyThisAppOrAMenuAdSwitchedOffShowsNoMenuAd) {
    server.Route("/menu.json", HttpReply::Ok(Feed({{"/self.png", kSelf}})));
    server.Route("/self.png", HttpReply::Ok(png, "image/png"));
    server.Route("/exit.json", HttpReply::Ok(Feed({{"/e.png", "com.maker.exit"}})));
    server.Route("/e.png", HttpReply::Ok(png, "image/png"));

    Run r = Start(Remote(true));
    EXPECT_FALSE(r.menuTexture);
    EXPECT_TRUE(r.menuLink.empty());
    EXPECT_EQ(server.Count("/self.png"), 0);
    // The feed has to be read before its only entry can be ruled out, so it is requested once even
    // though no picture follows.
    EXPECT_EQ(server.Count("/menu.json"), 1);

    // The server keeps counting across starts: the menu feed stays at 1 because this start does
    // not ask for it, while the exit feed rises from 1 to 2.
    r = Start(Remote(false));
    EXPECT_EQ(server.Count("/menu.json"), 1) << "the menu feed is not downloaded at all";
    EXPECT_EQ(server.Count("/exit.json"), 2) << "the exit feed still is";
    EXPECT_EQ(r.exitTextures.size(), 1u);
}

TEST_F(CrossPromotion, ExitPicturesComeInFeedOrderAndAFailedOneLeavesNoGap) {
    server.Route("/exit.json", HttpReply::Ok(Feed({{"/1.png", "com.maker.one"},
                                                   {"/2.png", "com.maker.two"},
                                                   {"/3.jpg", kSelf},
                                                   {"/4.png", "com.maker.four"}})));
    server.Route("/1.png", HttpReply::Ok(png, "image/png"));
    server.Route("/2.png", HttpReply::Status(404, "gone"));
    server.Route("/3.jpg", HttpReply::Ok(jpeg, "image/jpeg"));
    server.Route("/4.png", HttpReply::Ok(png, "image/png").Delay(0.2));
    const Run r = Start(Remote(true, false));
    // Counts feed entries, not pictures: the 404 for /2.png leaves this at 4, while the lists of
    // loaded pictures and their links end up with 3.
    EXPECT_EQ(r.exitCount, 4);
    EXPECT_EQ(r.exitLinksAll, (std::vector<std::string>{"com.maker.one", "com.maker.two", kSelf,
                                                        "com.maker.four"}));
    EXPECT_EQ(r.exitImages.size(), 4u);
    EXPECT_EQ(r.exitLinks, (std::vector<std::string>{"com.maker.one", kSelf, "com.maker.four"}))
        << "this app's own entry is not skipped";
    ASSERT_EQ(r.exitTextures.size(), 3u);
    // A texture is named after its address, so this shows that /3.jpg moved up into the place of
    // the failed /2.png.
    EXPECT_EQ(r.exitTextures[1]->name(), server.Url("/3.jpg"));
    // One after another: a delayed picture does not let the next one overtake it.
    std::vector<std::string> order;
    for (const auto& request : server.Requests())
        if (request.path != "/exit.json") order.push_back(request.path);
    EXPECT_EQ(order, (std::vector<std::string>{"/1.png", "/2.png", "/3.jpg", "/4.png"}));
}

TEST_F(CrossPromotion, EntriesThatCouldBendALinkOrReachLocalFilesAreDropped) {
    // Written out by hand because Feed can only make complete entries. Six of the eight must go: a
    // package name with '&', one with slashes, one of 200 letters, an entry with no package, a
    // file address as picture, and a plain string where an object belongs. The first and the last
    // survive, so one bad entry does not end the reading of the list.
    const std::string feed =
        R"({"Apps": [
            {"appimage": ")" +
        server.Url("/1.png") + R"(", "apppackage": "com.maker.one"},
            {"appimage": ")" +
        server.Url("/2.png") + R"(", "apppackage": "com.x&referrer=evil"},
            {"appimage": ")" +
        server.Url("/3.png") + R"(", "apppackage": "com.x/../../pay"},
            {"appimage": ")" +
        server.Url("/4.png") + R"(", "apppackage": ")" + std::string(200, 'a') + R"("},
            {"appimage": ")" +
        server.Url("/5.png") + R"("},
            {"appimage": "file:///etc/passwd", "apppackage": "com.maker.local"},
            "not an entry",
            {"appimage": ")" +
        server.Url("/7.png") + R"(", "apppackage": "com.maker.seven"}
        ]})";
    server.Route("/exit.json", HttpReply::Ok(feed));
    server.Route("/1.png", HttpReply::Ok(png, "image/png"));
    server.Route("/7.png", HttpReply::Ok(png, "image/png"));
    std::vector<std::string> warnings;
    const int id = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    const Run r = Start(Remote(false, false));
    // The listener writes into a local vector, so it must be gone before the test ends. Removing
    // it here also keeps the messages of the second start out of the count.
    Log::RemoveListener(id);
    EXPECT_EQ(r.exitLinksAll, (std::vector<std::string>{"com.maker.one", "com.maker.seven"}));
    EXPECT_EQ(r.exitLinks, r.exitLinksAll);
    int dropped = 0;
    for (const auto& w : warnings) dropped += w.find("the entry is left out") != std::string::npos;
    EXPECT_EQ(dropped, 6);
    // Dropping an entry also means that its picture is never requested.
    EXPECT_EQ(server.Count("/2.png") + server.Count("/3.png") + server.Count("/4.png"), 0);

    // Feed links from the network are web addresses or nothing.
    test::ExpectErrors refused({"LoadMenuAdJson not loaded=\"file:///etc/hostname\" is not a web",
                                "LoadExitJson not loaded=\"ftp://example.org/feed\" is not a web"});
    // Spelled out instead of using Remote, which can only produce links to the test server.
    const Run none = Start({{"Menu_CrossPromotion_Ad", "true"},
                            {"Rate_InLevels", "3"},
                            {"CrossPromotion_Ads", R"({"Menu_Ad_JsonLink": "file:///etc/hostname",
                                "Exit_Ad_JsonLink": "ftp://example.org/feed"})"}});
    EXPECT_FALSE(none.menuTexture);
    EXPECT_EQ(none.exitCount, 0);
}

TEST_F(CrossPromotion, ServersThatHangOrFloodAndFilesThatAreNoPicturesCostOnlyTheirAd) {
    // Takes the request and never answers, so only the time limit set below can end this download.
    server.Route("/menu.json", HttpReply::Silent());
    server.Route("/exit.json", HttpReply::Ok(Feed({{"/huge.png", "com.maker.huge"},
                                                   {"/text.png", "com.maker.text"},
                                                   {"/ok.png", "com.maker.ok"}})));
    // A PNG header followed by 100 MB: cut off at the cap, not read to the end.
    server.Route("/huge.png", HttpReply::Ok(png.substr(0, 16), "image/png").Padding(100u << 20));
    // The header claims PNG but the body is HTML; the file is rejected for its content, whatever
    // type the server states.
    server.Route("/text.png", HttpReply::Ok("<html>not found</html>", "image/png"));
    server.Route("/ok.png", HttpReply::Ok(png, "image/png"));
    WebDownloadDef def;
    // Applies to text downloads such as the feeds; a short limit keeps the wait for the silent
    // server brief.
    def.text.timeoutSeconds = 0.5;
    // 64 * 1024 is the 65536 named in the expected warning. The cap holds for /ok.png as well, so
    // the sample picture must stay smaller than this.
    def.image.maxBytes = 64 * 1024;
    // A feed that fails is reported as an error, a picture that fails only as a warning, so the
    // two are checked through different means.
    test::ExpectErrors expected({"LoadMenuAdJson not loaded=", "timed out"});
    std::vector<std::string> warnings;
    const int id = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    const Run r = Start(Remote(true), false, def);
    Log::RemoveListener(id);
    EXPECT_FALSE(r.menuTexture);
    // The picture after the two bad ones still arrives, and the hanging menu feed does not hold up
    // the exit feed.
    EXPECT_EQ(r.exitLinks, std::vector<std::string>{"com.maker.ok"});
    // True if a single warning starts with `a` and also contains `b`; rfind with position 0 can
    // match only at the start of the text.
    auto logged = [&](const std::string& a, const std::string& b) {
        for (const auto& w : warnings)
            if (w.rfind(a, 0) == 0 && w.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("LoadExitAd not loaded=", "larger than 65536 bytes"));
    EXPECT_TRUE(logged("LoadExitAd not loaded=", "not a PNG or JPEG"));
}

TEST_F(CrossPromotion, TheSampleDocumentTurnsEveryAdAndFeedOn) {
    // The sample names a fixed local port; the test serves its files on a free one.
    const std::string origin = "http://127.0.0.1:8642";
    // Replaces every occurrence of the fixed origin and leaves the paths behind it alone. The
    // search starts again from the beginning each time, so it ends once no fixed origin is left in
    // the text.
    auto served = [&](const std::string& file) {
        std::string text = SourceFile("data/remote/" + file);
        for (std::size_t at; (at = text.find(origin)) != std::string::npos;)
            text.replace(at, origin.size(), server.Url(""));
        return text;
    };
    Values remote;
    std::string error;
    ASSERT_TRUE(
        LocalRemoteConfig::ParseDocument(served("remote_config_all_on.json"), remote, error));
    // The routes repeat the paths used inside the sample documents; renaming a file there means
    // changing it here too.
    server.Route("/remote/cross_promotion_menu.json",
                 HttpReply::Ok(served("cross_promotion_menu.json")));
    server.Route("/remote/cross_promotion_exit.json",
                 HttpReply::Ok(served("cross_promotion_exit.json")));
    for (const char* picture : {"trucks.png", "bikes.jpg", "rally.png"}) {
        server.Route(std::string("/remote/promo/") + picture,
                     HttpReply::Ok(SourceFile(std::string("data/remote/promo/") + picture)));
    }
    // The store is new, so the menu rotation begins at its start, and the page is not opened.
    const Run r = Start(remote);
    EXPECT_TRUE(r.menuTexture);
    // Fixed by the sample menu feed, so editing that feed can require a new value here.
    EXPECT_EQ(r.menuLink, "com.stuntway.monstertrucks");
    EXPECT_EQ(r.exitTextures.size(), 3u);
    EXPECT_EQ(r.exitLinks.size(), 3u);
}

}  // namespace
}  // namespace sw::game
