#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/audio/game_audio_assets.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"

namespace sw::game::test {

/// An engine with the game's audio registered, a fresh run state and the frame helpers the
/// audio tests share.
struct AudioWorld : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        StaticVariables::ResetRunState();
        GameAudioAssets::Register(engine);
    }
    void TearDown() override {
        engine.DestroyAll();
        StaticVariables::ResetRunState();
        Log::SetStderrEnabled(true);
    }

    AudioMixer& mixer() { return AudioMixer::For(engine); }
    NullAudioBackend& backend() { return *AudioOutput::For(engine).nullBackend(); }
    float Db(const std::string& parameter) {
        float db = 12345.0f;
        EXPECT_TRUE(mixer().GetFloat(parameter, db)) << parameter;
        return db;
    }
    /// Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) {
        const auto frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    /// A short clip that is not part of the catalogue.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        return AudioClip::FromFloat(
            name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
    }
    AudioSource* Source(const std::string& name, double seconds, Transform* parent = nullptr) {
        auto* s = engine.CreateObject(name, parent)->AddComponent<AudioSource>();
        s->clip = Clip(name, seconds);
        return s;
    }
};

}  // namespace sw::game::test
