// Every sound the game names exists, differs from the others, and scene data can name it.
#include <set>

#include "game/audio/menu_audio_manager.hpp"
#include "platform/core/blueprint.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

using Assets = GameAudioAssets;
using AssetsWorld = test::AudioWorld;

// Exercises the game's clip catalogue and mixer on two kinds of engine: the fixture's, set up by
// Register, and local ones set up by Install. Both hand out clips by name through resources(), so
// the tests can compare the two. Here the walk over ClipNames remembers the pair of frame count
// and energy: two clips may share a length, but a pair already in the set counts as a repeat.
TEST_F(AssetsWorld, EveryClipTheGameNamesExistsAndSoundsDifferent) {
    Engine installed;
    Assets::Install(installed);
    std::set<std::pair<std::int64_t, double>> seen;
    // The names in this set get the lower length bound, the rest of the catalogue the upper one. A
    // new clip of 2.5 s or more has to be added here, or it fails as too long.
    const std::set<std::string> loops = {
        Assets::kMenuBG,       Assets::kUpgradeBG,     Assets::kInGameBG,
        Assets::kInGameBG02,   Assets::kPlayAreaBG,    Assets::kEngineHum,
        Assets::kInGameBGSnow, Assets::kInGameBGSciFi, Assets::kInGameBGVolcano};
    for (const auto& name : Assets::ClipNames()) {
        auto clip = installed.resources().Get<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->Energy(), 1e-4) << name << " is not silent";
        EXPECT_LE(clip->Peak(), 1.0f) << name;
        EXPECT_TRUE(seen.insert({clip->frames(), clip->Energy()}).second)
            << name << " repeats a clip";
        if (loops.count(name)) {
            EXPECT_GT(clip->length(), 1.5) << name << " loops for seconds";
        } else {
            EXPECT_LT(clip->length(), 2.5) << name << " is short";
        }
    }
    for (const char* named : {"In Game BG", "In Game BG 02"}) {
        EXPECT_NE(installed.resources().Get<AudioClip>(named), nullptr) << named;
    }
    EXPECT_EQ(installed.resources().Get<AudioClip>("Not A Clip"), nullptr);
}

TEST_F(AssetsWorld, ClipsAreTheSameOnEveryRun) {
    auto lazy = engine.resources().Get<AudioClip>(Assets::kCoinPickup);
    auto made = Assets::Make(Assets::kCoinPickup);
    // Must hold before the loop, which reads both clips up to the frame count of the made one. The
    // samples are then compared exactly, with no tolerance, so synthesis has to be fully
    // repeatable.
    ASSERT_EQ(lazy->frames(), made->frames());
    for (std::int64_t f = 0; f < made->frames(); ++f)
        ASSERT_EQ(lazy->Sample(f, 0), made->Sample(f, 0));
}

TEST_F(AssetsWorld, StartUpMakesEverySampleAheadAndOtherwiseNoneUntilHeard) {
    // A window must not stall its sound card on a first play.
    Engine installed;
    Assets::Install(installed);
    for (const auto& name : Assets::ClipNames())
        EXPECT_TRUE(installed.resources().Get<AudioClip>(name)->prepared()) << name;
    // A run that only follows the clock needs lengths alone.
    auto music = engine.resources().Get<AudioClip>(Assets::kInGameBG);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->prepared());
    // The length is right although the samples have not been made, which lets playback be timed
    // without them.
    EXPECT_EQ(music->frames(), installed.resources().Get<AudioClip>(Assets::kInGameBG)->frames());
}

TEST_F(AssetsWorld, TheMixerHasTheGamesThreeParametersAndGroups) {
    for (const char* name : {"Sounds", "CarSounds", "Music"}) {
        EXPECT_EQ(Db(name), 0.0f) << name;
        EXPECT_TRUE(mixer().HasGroup(name)) << name;
        // By the decibel formula -80 dB would be a gain of 0.0001, yet exactly 0 is expected: the
        // mixer has to treat this level as silence. The value also stays set for the check after
        // the loop.
        mixer().SetFloat(name, -80.0f);
        EXPECT_EQ(mixer().GroupGain(name), 0.0f) << name << " routes its own group";
    }
    EXPECT_EQ(engine.resources().Get<AudioMixer>("TotalGameAudioController").get(), &mixer());
    // Music stands at -80 dB from the loop, so a second registration that reset the levels would
    // show up as 0.
    Assets::Register(engine);
    EXPECT_EQ(Db("Music"), -80.0f) << "registering again leaves the levels as they are";
}

TEST_F(AssetsWorld, SceneDataNamesClipsAndTheMixerByResourceName) {
    auto bp = Blueprint::FromJson(Json::parse(R"({
        "name": "Settings",
        "components": [
            {"type": "MenuAudioManager", "TotalGameAudioController": "TotalGameAudioController",
             "onSprite": "lit"},
            {"type": "AudioSource", "clip": "Coin Pickup", "volume": 0.5, "loop": true,
             "playOnCreate": true, "output": "Sounds"}
        ]})"),
                                  "menu.json");
    GameObject* object = engine.Instantiate(*bp);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "Coin Pickup");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(object->GetComponent<MenuAudioManager>()->TotalGameAudioController.get(), &mixer());

    // "Coin" is the beginning of the real name "Coin Pickup", so a lookup that accepted partial
    // names would be noticed. Parsing stays outside the try block because the name has to be
    // rejected on instantiation.
    auto bad = Blueprint::FromJson(
        Json::parse(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "Coin"}]})"),
        "bad.json");
    try {
        engine.Instantiate(*bad);
        // Without this line an accepted clip would skip the catch block and the test would pass.
        ADD_FAILURE() << "an unknown clip was accepted";
    } catch (const BlueprintError& e) {
        EXPECT_NE(std::string(e.what()).find("no audio clip named \"Coin\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace sw::game
