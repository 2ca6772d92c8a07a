/*
 * Follows the boot from scene 0 to scene 1 on the engine clock, with a FakeRemoteConfig whose
 * outcome and time are scripted. Boot steps the frames and polls FirebaseController for the
 * hand-off while a scene listener notes when scene 1 loads; a table compares both times. Other
 * tests call the hand-off by hand, run the test mode of SplashAd, create it twice, and read the
 * global volume after one frame. The controllers are reached through static pointers that are
 * filled while frames run, so they are read after a frame has passed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "game/boot/splash_ad.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Timeline {
    // Times stay at -1 until the event happens, which also serves as the "not seen yet" test in
    // Boot.
    double handOff = -1;
    bool got = false;
    double firstScene = -1;
};

// Boots the game with a scripted remote configuration and notes when things happen.
Timeline Boot(FakeRemoteConfig::Outcome outcome, double at, double seconds = 8.0) {
    StaticVariables::ResetRunState();
    Engine engine;
    // A document whose keys all read; an absent "Rate_InLevels" would stop the copy.
    engine.SetService<RemoteConfigService>(std::make_shared<FakeRemoteConfig>(
        engine, outcome, at, std::map<std::string, std::string>{{"Rate_InLevels", "3"}}));
    RegisterGameScenes(engine.scenes());
    Timeline t;
    engine.scenes().AddLoadedListener([&](const std::string&, int index) {
        if (index == 1 && t.firstScene < 0) t.firstScene = engine.clock().time();
    });
    engine.scenes().LoadScene(0);
    while (engine.clock().time() < seconds) {
        engine.Frame(kFrame);
        FirebaseController* fc = FirebaseController::Instance;
        // The pointer can still be null in early frames. The check on handOff keeps the first
        // frame in which the flag is up, and got is sampled in that same frame, so later changes
        // do not count.
        if (fc && fc->IsReadyToLoadScene && t.handOff < 0) {
            t.handOff = engine.clock().time();
            t.got = fc->IsGotRemotData;
        }
    }
    return t;
}

TEST(BootSequence, TheRemoteResultRacesTheFallbackTimer) {
    using O = FakeRemoteConfig::Outcome;
    struct Case {
        const char* name;
        O outcome;
        double at;
        double handOff;
        bool got;
        double firstScene;
    };
    // Values hand off 1 s after they arrive and the first scene follows 3 s later: 0.5 gives 1.5,
    // then 4.5. A failure hands off after 0.1 s and the scene follows 2 s later: 0.2 gives 0.3,
    // then 2.3. The fallback fires at 3.0 s. Values at 2.5 s would hand off at 3.5, so the
    // fallback wins, but got is already true and the longer 3 s wait applies, giving 6.0.
    const Case cases[] = {
        {"no answer", O::Unavailable, 0, 3.0, false, 5.0},
        {"values at 0.5 s", O::Success, 0.5, 1.5, true, 4.5},
        {"fetch fails at 0.2 s", O::Error, 0.2, 0.3, false, 2.3},
        {"fetch throttled at 1 s", O::Throttled, 1.0, 1.1, false, 3.1},
        {"values at 2.5 s", O::Success, 2.5, 3.0, true, 6.0},
    };
    for (const auto& c : cases) {
        // A service that never answers is reported as the boot goes on without it.
        std::optional<sw::test::ExpectErrors> unavailable;
        // Lives in the optional until the end of this pass, so it covers the whole Boot call, and
        // the other outcomes run without it.
        if (c.outcome == O::Unavailable) unavailable.emplace("Could not resolve all Firebase");
        Timeline t = Boot(c.outcome, c.at);
        // "At T" means in the first frame whose time reaches T.
        EXPECT_NEAR(t.handOff, c.handOff, kFrame + 1e-9) << c.name;
        // With the check above, this leaves only the window from T to one frame after T, so a
        // hand-off that comes too early fails as well.
        EXPECT_GE(t.handOff, c.handOff - 1e-9) << c.name;
        EXPECT_EQ(t.got, c.got) << c.name;
        EXPECT_NEAR(t.firstScene, c.firstScene, kFrame + 1e-9) << c.name;
        EXPECT_GE(t.firstScene, c.firstScene - 1e-9) << c.name;
    }
}

TEST(BootSequence, TheHandOffHappensOnceAndCountsTheLaunch) {
    StaticVariables::ResetRunState();
    Engine engine;
    engine.prefs().SetInt("SessionCount", 4);
    // An answer due at 100 s lies far beyond the few seconds run here, so only the fallback timer
    // and the direct calls below can cause the hand-off.
    engine.SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 100));
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
    engine.Frame(kFrame);
    ASSERT_NE(AdManager::Instance, nullptr);
    // The manager holds the count as it stood before this launch, while the stored value has
    // already moved from 4 to 5.
    EXPECT_EQ(AdManager::Instance->SessionCount, 4);
    EXPECT_EQ(engine.prefs().GetInt("SessionCount"), 5);
    EXPECT_TRUE(AdManager::Instance->LoadingPage->activeSelf());

    FirebaseController* fc = FirebaseController::Instance;
    ASSERT_TRUE(fc->IsInvoking("SetNLoadScene"));  // the fallback
    const std::size_t before = engine.scheduler().pendingInvokeCount();
    fc->SetNLoadScene();
    fc->SetNLoadScene();  // same frame: no second priming
    EXPECT_FALSE(fc->IsInvoking("SetNLoadScene"));
    EXPECT_TRUE(AdManager::Instance->IsInvoking("LoadFirstScene"));
    EXPECT_EQ(engine.scheduler().pendingInvokeCount(), before);  // one cancelled, one added
    EXPECT_EQ(AdManager::Instance->AdIndexAtRAdsList, 0);

    // 200 frames are about 3.3 s, enough for the 2 s between a hand-off without values and the
    // first scene.
    for (int i = 0; i < 200; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneBuildIndex(), 1);
    // The managers outlive the boot scene; the loading page hides once scene 1 is up.
    ASSERT_NE(AdManager::Instance, nullptr);
    EXPECT_FALSE(AdManager::Instance->LoadingPage->activeSelf());
    EXPECT_NE(SplashAd::instance, nullptr);
}

TEST(BootSequence, TestModeOpensEveryWorldLevelAndVehicleAfterFiveSeconds) {
    StaticVariables::ResetRunState();
    Engine engine;
    GameObject* o = engine.CreateObject("splash");
    {
        Engine::Batch batch(engine);  // the field is set before the creation hook reads it
        o->AddComponent<SplashAd>()->testMode = true;
    }
    // 299 frames end at about 4.98 s, just short of the 5 s delay; the single frame after the
    // check reaches it.
    for (int i = 0; i < 299; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(engine.prefs().HasKey("WorldCount"));
    engine.Frame(kFrame);
    PrefStore& p = engine.prefs();
    // World n stores ten times its number, so world 1 reads 10 and world 5 reads 50.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(p.GetInt(StaticVariables::ThemeId(n) + "UnlockedLevels"), 10 * n);
    EXPECT_EQ(p.GetInt("WorldCount"), 4);
    EXPECT_EQ(p.GetString("100000000000000"), "1111111111111");
    EXPECT_EQ(StaticVariables::UnlockedTheme, "Theme05");
    // The test mode has changed static state that outlives this engine, so it is put back for the
    // tests that follow.
    StaticVariables::ResetRunState();
}

TEST(BootSequence, ASecondSplashControllerRemovesItself) {
    Engine engine;
    auto* first = engine.CreateObject("a")->AddComponent<SplashAd>();
    auto* second = engine.CreateObject("b")->AddComponent<SplashAd>();
    // The second component is destroyed during the frame, after which its raw pointer must not be
    // used; the Ref turns false instead.
    Ref<SplashAd> secondRef(second);
    engine.Frame(kFrame);
    EXPECT_EQ(SplashAd::instance, first);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(first->gameObject().persistent());
}

}  // namespace
}  // namespace sw::game

#include "platform/audio/audio_mixer.hpp"

namespace sw::game {
namespace {

TEST(BootSequence, TheStoredMuteSwitchSetsTheGlobalVolumeFromTheFirstFrame) {
    struct Case {
        const char* stored;  // nullptr: no value
        float volume;
    };
    // Only the exact text "Off" mutes. A missing value and the lower-case "off" both leave the
    // volume at 1.
    const Case cases[] = {{"Off", 0.0f}, {"On", 1.0f}, {nullptr, 1.0f}, {"off", 1.0f}};
    for (const auto& c : cases) {
        Engine engine;
        if (c.stored) engine.prefs().SetString("MYSOUNDS", c.stored);
        engine.SetService<RemoteConfigService>(
            std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 100));
        RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(0);
        engine.Frame(kFrame);
        EXPECT_EQ(AudioMixer::For(engine).globalVolume(), c.volume)
            << (c.stored ? c.stored : "(none)");
    }
}

}  // namespace
}  // namespace sw::game
