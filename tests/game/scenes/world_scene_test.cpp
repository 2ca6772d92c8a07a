// The worlds sound different: each gameplay scene supplies its own song under the name the
// audio manager asks for, and a world visited after another gets its own song back.
#include <gtest/gtest.h>

#include <map>

#include "frontend/headless/game_host.hpp"
#include "frontend/headless/headless_runner.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/play/coins.hpp"
#include "game/play/coins_manger.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/save_point_manager.hpp"
#include "game/scenes/catch_ground.hpp"
#include "game/scenes/coin_effects.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/vehicle/vehicle_effects.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

// A game on a fresh data folder with its stored values in memory and no remote values.
class WorldScene : public ::testing::Test {
  protected:
    static HostOptions InMemory(const std::string& dataDir) {
        HostOptions options;
        options.dataDir = dataDir;
        options.memoryPrefs = true;
        options.remote = "none";
        return options;
    }

    test::TempDir dir;
    GameHost host{InMemory(dir.str())};
    Engine& engine = host.engine();
    HeadlessRunner runner{engine, 1.0 / 60.0};
};

TEST_F(WorldScene, EachWorldPlaysItsOwnSongAndGetsItBackOnReturn) {
    std::map<std::string, std::string> songOf;
    std::map<std::string, glm::vec3> fogOf;
    // World02 comes round again after the others have put their songs in its place.
    for (int world : {1, 2, 3, 4, 5, 2}) {
        const std::string scene = "World0" + std::to_string(world);
        StaticVariables::_iSelectedLevel(10 * (world - 1) + 1);
        engine.scenes().LoadScene(scene);
        for (int i = 0; i < 3; ++i) runner.Frame();
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
        ASSERT_NE(AudioManager::instance, nullptr) << scene;
        ASSERT_NE(AudioManager::instance->themeAudio, nullptr) << scene;
        const std::string song = AudioManager::instance->themeAudio->name();
        if (songOf.count(scene)) {
            EXPECT_EQ(song, songOf[scene]) << scene << " on its second visit";
            continue;
        }
        for (const auto& [other, theirs] : songOf)
            EXPECT_NE(song, theirs) << scene << " plays " << other << "'s song";
        songOf[scene] = song;
        RenderSettings* air = RenderSettings::Active(engine);
        ASSERT_NE(air, nullptr);
        for (const auto& [other, fog] : fogOf)
            EXPECT_NE(air->fogColor, fog) << scene << " has " << other << "'s air";
        fogOf[scene] = air->fogColor;
    }
}

TEST_F(WorldScene, TheTestingSceneBuildsItsTestTrackWithTheCarOnIt) {
    StaticVariables::_iSelectedVechicle(0);
    // Whatever level is selected, the testing scene builds its own first track.
    StaticVariables::_iSelectedLevel(37);
    engine.scenes().LoadScene("TestingEnvi_02");
    for (int i = 0; i < 3; ++i) runner.Frame();
    ASSERT_NE(GameManager::Instance, nullptr);
    GameObject* track = GameManager::Instance->CurrentLevelObj.Get();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->name(), "Test Track");
    GameObject* car = GameManager::Instance->CurrentVehile.Get();
    ASSERT_NE(car, nullptr);
    GameObject* start = engine.Find("PlayerPosition");
    ASSERT_NE(start, nullptr);
    EXPECT_LT(glm::length(car->transform().position() - start->transform().position()), 1.0f);
}

// The played level exists once, made from its data with its floor and sparkles, on the
// first visit and on a retry alike: no switched-off copy waits beside it to be found.
TEST_F(WorldScene, ThePlayedLevelIsBuiltOnceWithItsAdditionsAndAgainOnARetry) {
    StaticVariables::_iSelectedLevel(3);
    for (int visit = 0; visit < 2; ++visit) {
        engine.scenes().LoadScene("World01");
        for (int i = 0; i < 3; ++i) runner.Frame();
        ASSERT_NE(GameManager::Instance, nullptr);
        GameObject* level = GameManager::Instance->CurrentLevelObj.Get();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->activeInHierarchy());
        EXPECT_NE(level->transform().Find(kCatchGroundName), nullptr);
        for (SavePointManager* points : engine.LiveComponents<SavePointManager>(true))
            EXPECT_TRUE(points->transform().IsChildOf(level->transform())) << "visit " << visit;
        for (Coins* coin : engine.LiveComponents<Coins>(true)) {
            EXPECT_TRUE(coin->transform().IsChildOf(level->transform())) << "visit " << visit;
            EXPECT_NE(coin->transform().Find(kCoinSparkleName), nullptr);
        }
    }
}

// Every coin twinkles, taking one bursts gold where it was, and the car carries its dust,
// sparks and smoke.
TEST_F(WorldScene, CoinsTwinkleAndBurstWhenTakenAndTheCarCarriesItsEffects) {
    StaticVariables::_iSelectedLevel(1);
    engine.scenes().LoadScene("World01");
    for (int i = 0; i < 3; ++i) runner.Frame();
    ASSERT_NE(GameManager::Instance, nullptr);
    GameObject* track = GameManager::Instance->CurrentLevelObj.Get();
    ASSERT_NE(track, nullptr);
    std::vector<Coins*> coins;
    for (Coins* coin : engine.LiveComponents<Coins>()) {
        if (!coin->gameObject().activeInHierarchy()) continue;
        coins.push_back(coin);
        Transform* sparkle = coin->transform().Find(kCoinSparkleName);
        ASSERT_NE(sparkle, nullptr);
        auto* fx = sparkle->gameObject().GetComponent<ParticleSystem>();
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->glow);
        EXPECT_EQ(sparkle->childCount(), 0);
    }
    ASSERT_GT(coins.size(), 3u);
    for (int i = 0; i < 60; ++i) runner.Frame();
    EXPECT_TRUE(coins.front()
                    ->transform()
                    .Find(kCoinSparkleName)
                    ->gameObject()
                    .GetComponent<ParticleSystem>()
                    ->isPlaying());

    GameObject* car = GameManager::Instance->CurrentVehile.Get();
    ASSERT_NE(car, nullptr);
    auto* effects = car->GetComponent<VehicleEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(effects->dust(), nullptr);
    EXPECT_NE(effects->sparks(), nullptr);
    EXPECT_NE(effects->smoke(), nullptr);

    ASSERT_NE(CoinsManger::manager, nullptr);
    GameObject* burst = CoinsManger::manager->particle.Get();
    ASSERT_NE(burst, nullptr);
    auto* fx = burst->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isPlaying());
    const glm::vec3 at = coins.back()->transform().position();
    car->GetComponent<Rigidbody>()->position(at);
    for (int i = 0; i < 4 && !fx->isPlaying(); ++i) runner.Frame();
    ASSERT_TRUE(fx->isPlaying());
    ASSERT_FALSE(fx->particles().empty());
    for (const Particle& p : fx->particles()) EXPECT_LT(glm::length(p.position - at), 3.0f);
}

}  // namespace
}  // namespace sw::game
