#include <gtest/gtest.h>

#include "game/boot/boot_services.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/fake_remote_config.hpp"

namespace sw::game {
namespace {

TEST(BootServices, AScenePlayedWithoutTheBootFindsTheSchedulerPrimedAndIsNeverReplaced) {
    Log::SetStderrEnabled(false);
    Engine engine;
    engine.SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Error, 0.1));
    int menuLoads = 0;
    engine.scenes().Register("Boot", 0, [](Engine&) {});
    engine.scenes().Register("Menu", 1, [&](Engine&) { ++menuLoads; });
    engine.prefs().SetInt("SessionCount", 2);

    ASSERT_NE(BootServices::BringUpWithoutHandOff(engine), nullptr);
    EXPECT_EQ(BootServices::BringUpWithoutHandOff(engine), nullptr) << "one set of services";
    AdManager* ads = AdManager::Instance;
    ads->Launch_Ad = true;
    ads->AdDelay = 0;
    // The first scene arrives in the very first frame, before the scheduler's own start.
    engine.scenes().LoadScene(1);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "primed, then the launch turn taken";
    EXPECT_FALSE(ads->Launch_Ad);
    EXPECT_EQ(engine.prefs().GetInt("SessionCount", 0), 3);

    // A failed fetch would hand off 0.1 s later and load the first scene again.
    for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(ads->AdIndexAtRAdsList, 1) << "no second priming";
    engine.DestroyAll();
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sw::game
