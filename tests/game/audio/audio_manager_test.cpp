// The gameplay scene's music and jingles on their one source.
#include "game/audio/audio_manager.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

// Builds managers that own a separate child object for their source, so a test can still inspect
// the source after the manager component is gone.
struct MusicWorld : test::AudioWorld {
    AudioManager* Make(const std::string& name, int world) {
        GameObject* object = engine.CreateObject(name);
        auto* source =
            engine.CreateObject("GameSounds", &object->transform())->AddComponent<AudioSource>();
        // Set to looping so that the jingle test can see the manager switch it off.
        source->loop = true;
        source->output = "Music";
        auto* manager = object->AddComponent<AudioManager>();
        manager->WorldNumber = world;
        manager->GameSounds = source;
        manager->LevelFailAudio = Clip("fail jingle", 2.0);
        manager->LevelFinishedSucessAudio = Clip("win jingle", 3.0);
        return manager;
    }
};

TEST_F(MusicWorld, TheFirstWorldHasItsOwnThemeAndTheOthersShareOne) {
    // World 0 is in no special range: whatever is not 1 gets the shared theme.
    const std::pair<int, const char*> cases[] = {
        {1, "In Game BG"}, {2, "In Game BG 02"}, {5, "In Game BG 02"}, {0, "In Game BG 02"}};
    for (auto [world, clip] : cases) {
        AudioManager* m = Make("Music" + std::to_string(world), world);
        engine.Frame(kFrame);
        ASSERT_NE(m->themeAudio, nullptr) << world;
        EXPECT_EQ(m->themeAudio->name(), clip) << world;
        EXPECT_EQ(m->GameSounds->clip, m->themeAudio) << world;
        EXPECT_TRUE(m->GameSounds->isPlaying()) << world;
        EXPECT_EQ(AudioManager::instance, m);
        // The static instance must be empty again before the next case, or its manager would count
        // as a second one and remove itself.
        engine.Destroy(&m->gameObject());
        engine.Frame(kFrame);
        EXPECT_EQ(AudioManager::instance, nullptr);
    }
}

TEST_F(MusicWorld, AJingleReplacesTheMusicPlaysOnceAndTheMusicDoesNotComeBack) {
    struct Case {
        void (AudioManager::*call)();
        const char* clip;
        double length;
    };
    const Case cases[] = {{&AudioManager::LevelFailed, "fail jingle", 2.0},
                          {&AudioManager::LevelFInishedSucess, "win jingle", 3.0}};
    for (const auto& c : cases) {
        AudioManager* m = Make("Music", 1);
        // Lets the theme play for a second first, so the later time of 0.0 shows that the jingle
        // starts from its beginning.
        Run(1.0);
        (m->*c.call)();
        AudioSource& source = *m->GameSounds;
        EXPECT_EQ(source.clip->name(), c.clip);
        EXPECT_FALSE(source.loop);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0);
        // Stops one frame short of the end: for the 3.0 second win jingle the source must still
        // play at 3.0 - kFrame and be silent one frame later.
        Run(c.length - kFrame);
        EXPECT_TRUE(source.isPlaying()) << c.clip;
        Run(kFrame);
        EXPECT_FALSE(source.isPlaying()) << c.clip << " played once";
        // Long enough to notice a theme that restarts after the jingle.
        Run(5.0);
        EXPECT_FALSE(source.isPlaying());
        engine.Destroy(&m->gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(MusicWorld, ASecondManagerRemovesItselfAndLeavesTheFirstsMusicAlone) {
    AudioManager* first = Make("First", 1);
    AudioManager* second = Make("Second", 2);
    // Fetched before the first frame, because the second manager component no longer exists after
    // the frames below.
    AudioSource* secondSource = second->GameSounds.Get();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(engine.Find("Second")->GetComponent<AudioManager>(), nullptr);
    EXPECT_TRUE(first->GameSounds->isPlaying());
    EXPECT_FALSE(secondSource->isPlaying()) << "a removed copy starts no music of its own";
    // World 2 would have used this clip and the first manager uses another, so a count of zero
    // shows the second never started its music, not even briefly.
    EXPECT_EQ(backend().PlayCount("In Game BG 02"), 0);
}

TEST_F(MusicWorld, AMissingMusicResourceLeavesTheSourceWithoutAClip) {
    // Every clip lookup through the resources now yields null. The jingles are unaffected, since
    // Make assigns them directly.
    engine.resources().SetLoader<AudioClip>([](const std::string&) { return nullptr; });
    AudioManager* m = Make("Music", 1);
    // A clip already on the source must be cleared too, otherwise the wrong music would play when
    // the theme is missing.
    m->GameSounds->clip = Clip("left over", 1.0);
    engine.Frame(kFrame);
    EXPECT_EQ(m->themeAudio, nullptr);
    EXPECT_EQ(m->GameSounds->clip, nullptr);
    EXPECT_FALSE(m->GameSounds->isPlaying());
    m->LevelFailed();
    EXPECT_TRUE(m->GameSounds->isPlaying()) << "the jingles still play";
}

}  // namespace
}  // namespace sw::game
