// The sound and music settings as the menu and the gameplay scene apply and change them.
#include <optional>
#include <vector>

#include "game/audio/in_game_audio_manager.hpp"
#include "game/audio/menu_audio_manager.hpp"
#include "tests/game/audio/audio_test_world.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

// The image becomes a child of the given parent, which lets Sprite reach it by a path such as
// "MenuAudio/SoundOn".
Image* MakeImage(Engine& engine, const char* name, Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<Image>();
}

// Registers a menu, a gameplay and an empty scene on one engine. Preferences and mixer levels
// belong to that engine and outlive a scene change, which is what lets a test store a setting in
// one scene and observe it in the next.
struct SettingsWorld : test::AudioWorld {
    void SetUp() override {
        AudioWorld::SetUp();
        engine.scenes().Register("Menu", 0, [](Engine& e) {
            GameObject* root = e.CreateObject("MenuAudio");
            auto* m = root->AddComponent<MenuAudioManager>();
            // Each state has its own sprite name, so a swapped or forgotten assignment shows up in
            // the comparison.
            m->onSprite = "on-lit";
            m->offSprite = "off-lit";
            m->commonOn = "on-plain";
            m->commonOff = "off-plain";
            m->SoundOnImage = MakeImage(e, "SoundOn", root->transform());
            m->soundOffImage = MakeImage(e, "SoundOff", root->transform());
            m->musicOnImage = MakeImage(e, "MusicOn", root->transform());
            m->musicoffImage = MakeImage(e, "MusicOff", root->transform());
        });
        engine.scenes().Register("World", 1, [](Engine& e) {
            GameObject* root = e.CreateObject("GameAudio");
            auto* m = root->AddComponent<InGameAudioManager>();
            m->SoundsOnIcon = "sounds-on";
            m->SoundsOffIcon = "sounds-off";
            m->MusicOnIcon = "music-on";
            m->MusicOffIcon = "music-off";
            m->SoundImage = MakeImage(e, "SoundToggle", root->transform());
            m->musicImage = MakeImage(e, "MusicToggle", root->transform());
        });
        engine.scenes().Register("Empty", 2, [](Engine&) {});
    }
    // The frame after loading lets the new scene's managers start, so the mixer and the sprites
    // can be read right after this returns.
    void Load(const std::string& scene) {
        engine.scenes().LoadScene(scene);
        engine.Frame(kFrame);
    }
    // Dereferences without a check, so the Menu scene must be loaded first.
    MenuAudioManager& menu() { return *engine.FindObjectOfType<MenuAudioManager>(); }
    const std::string& Sprite(const char* path) {
        return engine.Find(path)->GetComponent<Image>()->sprite;
    }
};

TEST_F(SettingsWorld, OnlyTheExactOnTextsCountAsOnWhenEitherSceneStarts) {
    struct Case {
        // An empty optional leaves the key unset, which is different from storing an unknown text:
        // unset counts as on, unknown as off.
        std::optional<std::string> sound, music;
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},  // a fresh install
        {"SoundOn", "MusicOn", true, true},
        {"SoundsOff", "MusicOff", false, false},  // the menu's spelling
        {"SoundOff", "MusicOn", false, true},     // the gameplay toggle's spelling
        {"soundon", "musicon", false, false},
    };
    for (const auto& c : cases) {
        // Clears the texts of the previous case, so that an empty optional really means a missing
        // key.
        engine.prefs().DeleteAll();
        if (c.sound) SV::_Soundss(*c.sound);
        if (c.music) SV::_Musicc(*c.music);
        const std::string label = c.sound.value_or("(none)") + " / " + c.music.value_or("(none)");
        // The settings are applied as one of two levels: 0 dB leaves the group unchanged and -80
        // dB mutes it. Sound drives both Sounds and CarSounds, music only its own group.
        const float soundDb = c.soundOn ? 0.0f : -80.0f, musicDb = c.musicOn ? 0.0f : -80.0f;

        // No setting produces 7 dB, so a 0 or -80 read afterwards must have been written by the
        // scene that just started.
        mixer().SetFloat("Sounds", 7.0f);
        mixer().SetFloat("CarSounds", 7.0f);
        mixer().SetFloat("Music", 7.0f);
        Load("Menu");
        EXPECT_EQ(Db("Sounds"), soundDb) << label;
        EXPECT_EQ(Db("CarSounds"), soundDb) << label;
        EXPECT_EQ(Db("Music"), musicDb) << label;
        // The menu has a pair of images per setting and lights the one that matches. With sound
        // on, SoundOn shows "on-lit" and SoundOff "off-plain"; with sound off they show "on-plain"
        // and "off-lit".
        EXPECT_EQ(Sprite("MenuAudio/SoundOn"), c.soundOn ? "on-lit" : "on-plain") << label;
        EXPECT_EQ(Sprite("MenuAudio/SoundOff"), c.soundOn ? "off-plain" : "off-lit") << label;
        EXPECT_EQ(Sprite("MenuAudio/MusicOn"), c.musicOn ? "on-lit" : "on-plain") << label;
        EXPECT_EQ(Sprite("MenuAudio/MusicOff"), c.musicOn ? "off-plain" : "off-lit") << label;

        // Without this reset the levels left by the menu would satisfy the checks below even if
        // the gameplay scene applied nothing.
        mixer().SetFloat("Sounds", 7.0f);
        mixer().SetFloat("CarSounds", 7.0f);
        mixer().SetFloat("Music", 7.0f);
        Load("World");
        EXPECT_EQ(Db("Sounds"), soundDb) << label;
        EXPECT_EQ(Db("CarSounds"), soundDb) << label;
        EXPECT_EQ(Db("Music"), musicDb) << label;
        EXPECT_EQ(Sprite("GameAudio/SoundToggle"), c.soundOn ? "sounds-on" : "sounds-off") << label;
        EXPECT_EQ(Sprite("GameAudio/MusicToggle"), c.musicOn ? "music-on" : "music-off") << label;
        EXPECT_EQ(InGameAudioManager::instance, engine.FindObjectOfType<InGameAudioManager>());
        // On a fresh install the key must still be missing after both scenes have run, so the
        // default is never written back.
        EXPECT_EQ(engine.prefs().HasKey("Sound"), c.sound.has_value())
            << label << ": starting a scene stores nothing";
    }
}

TEST_F(SettingsWorld, TheMenuButtonsStoreTheirOwnSpellings) {
    Load("Menu");
    menu().SoundsOff();
    // The off text has an extra "s" that the on text lacks. Readers cope because they compare only
    // with the on text.
    EXPECT_EQ(engine.prefs().GetString("Sound"), "SoundsOff");
    EXPECT_EQ(Db("Sounds"), -80.0f);
    EXPECT_EQ(Db("CarSounds"), -80.0f);
    EXPECT_EQ(Sprite("MenuAudio/SoundOff"), "off-lit");
    menu().MusicOff();
    EXPECT_EQ(engine.prefs().GetString("Music"), "MusicOff");
    EXPECT_EQ(Db("Music"), -80.0f);
    EXPECT_EQ(Db("Sounds"), -80.0f) << "music leaves sound alone";
    menu().SoundsOn();
    EXPECT_EQ(engine.prefs().GetString("Sound"), "SoundOn");
    EXPECT_EQ(Db("Sounds"), 0.0f);
    EXPECT_EQ(Db("CarSounds"), 0.0f);
    EXPECT_EQ(Sprite("MenuAudio/SoundOn"), "on-lit");
    EXPECT_EQ(Db("Music"), -80.0f);
    menu().MusicOn();
    EXPECT_EQ(engine.prefs().GetString("Music"), "MusicOn");
    EXPECT_EQ(Db("Music"), 0.0f);
}

// Guards the hand-over between the two scenes, which spell off differently: the menu stores
// "SoundsOff", the gameplay toggle "SoundOff".
TEST_F(SettingsWorld, TheMenusOffReadsAsOffInGameAndTheToggleThenStoresSoundOn) {
    Load("Menu");
    menu().SoundsOff();
    Load("World");
    EXPECT_EQ(Db("Sounds"), -80.0f);
    EXPECT_EQ(Sprite("GameAudio/SoundToggle"), "sounds-off");

    // The toggle starts from off, read from the menu's text, so the first click turns sound on and
    // the second turns it off.
    InGameAudioManager::instance->SoundsBtnClick();
    EXPECT_EQ(engine.prefs().GetString("Sound"), "SoundOn");
    EXPECT_EQ(Db("Sounds"), 0.0f);
    EXPECT_EQ(Db("CarSounds"), 0.0f);
    EXPECT_EQ(Sprite("GameAudio/SoundToggle"), "sounds-on");

    InGameAudioManager::instance->SoundsBtnClick();
    EXPECT_EQ(engine.prefs().GetString("Sound"), "SoundOff");
    EXPECT_EQ(Db("Sounds"), -80.0f);
    EXPECT_EQ(Db("CarSounds"), -80.0f);
    EXPECT_EQ(Sprite("GameAudio/SoundToggle"), "sounds-off");
}

TEST_F(SettingsWorld, TheInGameMusicToggleFlipsBetweenItsTwoTexts) {
    // An unknown text counts as off, so the first click must store "MusicOn" and not "MusicOff".
    SV::_Musicc("anything else");
    Load("World");
    EXPECT_EQ(Db("Music"), -80.0f);
    InGameAudioManager::instance->MusicBtnClick();
    EXPECT_EQ(engine.prefs().GetString("Music"), "MusicOn");
    EXPECT_EQ(Db("Music"), 0.0f);
    EXPECT_EQ(Sprite("GameAudio/MusicToggle"), "music-on");
    InGameAudioManager::instance->MusicBtnClick();
    EXPECT_EQ(engine.prefs().GetString("Music"), "MusicOff");
    EXPECT_EQ(Db("Music"), -80.0f);
    EXPECT_EQ(Sprite("GameAudio/MusicToggle"), "music-off");
    EXPECT_EQ(Db("Sounds"), 0.0f) << "music leaves sound alone";
}

TEST_F(SettingsWorld, CarSoundsSilencesTheVehicleStoresNothingAndTheNextSceneRestoresIt) {
    Load("World");
    AudioSource* engineHum = Source("Vehicle", 10.0);
    // The two sources go to different mixer groups, so muting one group can be told apart from
    // muting everything.
    engineHum->output = "CarSounds";
    engineHum->loop = true;
    engineHum->Play();
    AudioSource* effect = Source("Coin", 10.0);
    effect->output = "Sounds";
    effect->Play();
    // The full list is compared afterwards, which catches a write under any key, not only "Sound".
    const auto storedBefore = engine.prefs().List();

    InGameAudioManager::instance->CarSounds();
    EXPECT_EQ(Db("CarSounds"), -80.0f);
    EXPECT_EQ(Db("Sounds"), 0.0f);
    EXPECT_EQ(engine.prefs().List(), storedBefore);
    // The vehicle alone mixes to silence; other effects still sound.
    effect->Stop();
    // Room for 64 frames of two samples each.
    std::vector<float> block(2 * 64);
    AudioOutput::For(engine).Mix(block.data(), 64);
    // The comparison is exact: as a plain gain, -80 dB would still let through a ten-thousandth of
    // the signal, but a muted group has to give true zeros.
    for (float s : block) EXPECT_EQ(s, 0.0f);
    // Proves that the zeros came from the vehicle's group being muted and not from an output that
    // mixes nothing.
    effect->Play();
    AudioOutput::For(engine).Mix(block.data(), 64);
    EXPECT_GT(block[10], 0.0f);

    // No sound setting was stored, so the reloaded scene reads it as on and lifts the mute.
    Load("World");
    EXPECT_EQ(Db("CarSounds"), 0.0f) << "restored from the stored setting";
}

TEST_F(SettingsWorld, TheMixerKeepsAppliedLevelsInScenesWithoutAManager) {
    Load("Menu");
    menu().MusicOff();
    // Only the menu has been loaded, so there must be no gameplay manager that could apply the
    // levels instead.
    InGameAudioManager* none = InGameAudioManager::instance;
    EXPECT_EQ(none, nullptr);
    Load("Empty");
    // The Empty scene creates no objects, so this level can only be the one the menu set before
    // the change.
    EXPECT_EQ(Db("Music"), -80.0f);
    EXPECT_EQ(Db("Sounds"), 0.0f);
}

}  // namespace
}  // namespace sw::game
