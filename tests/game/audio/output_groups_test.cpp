#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/headless/game_host.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

// The loudest sample of a tenth of a second of what the game sends to the speakers, a
// second into scene `scene` with the stored settings `sound` and `music`, right after a
// press of button `press` when one is named.
float Loudest(const char* scene, const char* sound, const char* music,
              const char* press = nullptr) {
    test::TempDir dir;
    HostOptions options;
    options.dataDir = dir.str();
    options.memoryPrefs = true;
    options.remote = "none";
    GameHost host(options);
    Engine& engine = host.engine();
    StaticVariables::ResetRunState();
    StaticVariables::_Soundss(sound);
    StaticVariables::_Musicc(music);
    engine.scenes().LoadScene(scene);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    if (press) {
        GameObject* button = engine.Find(press);
        EXPECT_TRUE(button && button->GetComponent<Button>()->Click()) << press;
        engine.Frame(1.0 / 60.0);
    }
    AudioOutput& output = AudioOutput::For(engine);
    EXPECT_FALSE(output.Playing().empty()) << scene << ": nothing plays";
    std::vector<float> frames(
        static_cast<std::size_t>(output.format().sampleRate / 10 * output.format().channels));
    output.Mix(frames.data(), output.format().sampleRate / 10);
    float loudest = 0.0f;
    for (float s : frames) loudest = std::max(loudest, std::fabs(s));
    engine.DestroyAll();
    StaticVariables::ResetRunState();
    return loudest;
}

TEST(OutputGroups, TheSettingsSwitchesSilenceWhatTheyNameInTheMixedSound) {
    Log::SetStderrEnabled(false);
    struct Case {
        const char* scene;
        const char* sound;
        const char* music;
        bool heard;
    };
    // At the start of a scene only its music plays: the music switch alone decides.
    const Case cases[] = {
        {"World01", "SoundOn", "MusicOn", true},
        {"World01", "SoundOn", "MusicOff", false},
        {"World01", "SoundOff", "MusicOn", true},
        {"Scn_Menu_Updated", "SoundOn", "MusicOff", false},
        {"Scn_Menu_Updated", "SoundsOff", "MusicOn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.sound + " " + c.music);
        const float loudest = Loudest(c.scene, c.sound, c.music);
        if (c.heard) {
            EXPECT_GT(loudest, 0.01f);
        } else {
            EXPECT_LT(loudest, 1e-3f);
        }
    }
    Log::SetStderrEnabled(true);
}

TEST(OutputGroups, TheMenusButtonClicksFollowTheSoundSwitch) {
    Log::SetStderrEnabled(false);
    // The music is off, so only the click can be heard.
    EXPECT_GT(Loudest("Scn_Menu_Updated", "SoundOn", "MusicOff", "GiftBtn"), 1e-3f);
    EXPECT_LT(Loudest("Scn_Menu_Updated", "SoundsOff", "MusicOff", "GiftBtn"), 1e-4f);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace sw::game
