// The boot's hand-shake against a real remote document served from 127.0.0.1.
#include "game/services/firebase_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_manager.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/local_remote_config.hpp"
#include "tests/support/local_http_server.hpp"

namespace sw::game {
namespace {

using test::HttpReply;
constexpr double kFrame = 1.0 / 60.0;

struct HandOff {
    double at = -1;
    bool got = false;
    bool banner = false;  // a value of the document reached the scheduler
};

// `settle`: frames wait for the fetch, so its answer lands at a known game time; without
// it a server that never answers leaves the game running on.
HandOff Boot(const std::string& url, bool settle) {
    StaticVariables::ResetRunState();
    Engine engine;
    if (settle) engine.mainThread().SetSettleTimeout(10.0);
    LocalRemoteConfigDef def;
    def.url = url;
    def.fetch.timeoutSeconds = settle ? 5.0 : 30.0;
    engine.SetService<RemoteConfigService>(
        std::make_shared<LocalRemoteConfig>(engine.mainThread(), def));
    // The first scene follows 2 s after a failed fetch.
    engine.scenes().Register("Menu", 1, [](Engine&) {});
    AdManager* ads = nullptr;
    FirebaseController* firebase = nullptr;
    {
        Engine::Batch batch(engine);
        GameObject* root = engine.CreateObject("Boot");
        engine.DontDestroyOnLoad(root);
        ads = root->AddComponent<AdManager>();
        firebase = root->AddComponent<FirebaseController>();
    }
    HandOff h;
    while (engine.clock().time() < 3.5) {
        engine.Frame(kFrame);
        if (firebase->IsReadyToLoadScene && h.at < 0) {
            h.at = engine.clock().time();
            h.got = firebase->IsGotRemotData;
        }
    }
    h.banner = ads->BannerAd_Menu;
    engine.DestroyAll();
    return h;
}

TEST(FirebaseController, TheHandOffFollowsTheServersAnswer) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    Log::SetStderrEnabled(false);
    server.Route("/ok.json",
                 HttpReply::Ok(R"({"Banner_Ads": "{\"Menu\": true}", "Rate_InLevels": "3"})"));
    server.Route("/busy.json", HttpReply::Status(503, "busy"));
    server.Route("/silent.json", HttpReply::Silent());
    const struct {
        const char* path;
        bool settle;
        double at;
        bool got;
    } cases[] = {
        // The answer lands within the first frames: values, then 1 s; a failure, then 0.1 s.
        {"/ok.json", true, 1.0, true},
        {"/busy.json", true, 0.1, false},
        // No answer at all: the 3 s fallback, without remote values.
        {"/silent.json", false, 3.0, false},
    };
    for (const auto& c : cases) {
        const HandOff h = Boot(server.Url(c.path), c.settle);
        // The dependency check and the fetch each take a frame's hand-back.
        EXPECT_GE(h.at, c.at - 1e-9) << c.path;
        EXPECT_LE(h.at, c.at + 4 * kFrame) << c.path;
        EXPECT_EQ(h.got, c.got) << c.path;
        EXPECT_EQ(h.banner, c.got) << c.path;
    }
    EXPECT_EQ(server.Count("/ok.json"), 1);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sw::game
