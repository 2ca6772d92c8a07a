/*
 * Runs short text scripts through a ScriptDriver and checks the commands that inspect sound:
 * expecting mixer values and playing clips, and dumping the audio state as JSON. Command output
 * collects in one stream and failure messages in another, so each can be checked apart. Audio
 * assets are registered before any test body runs, because the first test fetches a clip by its
 * key.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_driver.hpp"
#include "game/audio/game_audio_assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {
namespace {

struct AudioScript : ::testing::Test {
    Engine engine;
    HeadlessRunner runner{engine};
    std::ostringstream out, err;
    // Built from the three members above, so it has to stay declared after them: members are
    // initialised in declaration order.
    ScriptDriver driver{engine, runner, out};

    void SetUp() override {
        Log::SetStderrEnabled(false);
        game::GameAudioAssets::Register(engine);
    }
    void TearDown() override { Log::SetStderrEnabled(true); }
    bool Run(const std::string& text) { return driver.Run(text, "audio.script", err); }
};

TEST_F(AudioScript, TheMixerAndWhatPlaysCanBeDumpedAndExpected) {
    auto* music = engine.CreateObject("Music")->AddComponent<AudioSource>();
    music->clip = engine.resources().Get<AudioClip>(game::GameAudioAssets::kMenuBG);
    music->output = "Music";
    music->loop = true;
    music->Play();
    AudioMixer::For(engine).SetFloat("Music", -80.0f);
    AudioMixer::For(engine).SetGlobalVolume(0.5f);

    ASSERT_TRUE(
        Run("wait 0.5\n"
            "expect mixer Music -80\n"
            "expect mixer Sounds 0\n"
            "expect mixer global 0.5\n"
            "expect playing \"Menu BG\" true\n"
            "expect playing \"Coin Pickup\" false\n"
            "dump audio\n"))
        << err.str();
    // The whole output is parsed as one JSON value, so the expect commands before the dump must
    // print nothing there.
    const auto dump = Json::parse(out.str());
    EXPECT_EQ(dump["parameters"]["Music"], -80.0);
    EXPECT_EQ(dump["globalVolume"], 0.5);
    ASSERT_EQ(dump["playing"].size(), 1u);
    EXPECT_EQ(dump["playing"][0]["clip"], "Menu BG");
    EXPECT_EQ(dump["playing"][0]["source"], "Music");
    EXPECT_NEAR(dump["playing"][0]["time"].get<double>(), 0.5, 1e-9);
}

TEST_F(AudioScript, FailedExpectationsSayWhatWasFound) {
    // Nothing is played or set here, so the expectations meet the defaults: Music at 0, global
    // volume at 1.
    const std::pair<const char*, const char*> cases[] = {
        {"expect mixer Music -80", "found 0"},
        {"expect mixer Nope 0", "no exposed parameter \"Nope\""},
        {"expect mixer global 0", "found 1"},
        {"expect playing \"Menu BG\" true", "found it not playing"},
    };
    for (auto [line, message] : cases) {
        // Messages would otherwise pile up, and an earlier line's text could satisfy this search.
        err.str("");
        EXPECT_FALSE(Run(line)) << line;
        EXPECT_NE(err.str().find(message), std::string::npos) << line << ": " << err.str();
    }
}

}  // namespace
}  // namespace sw
