/*
 * Checks the mixer in three steps: the conversion between decibels and gain, named parameters with
 * the groups that follow them, and the mixer's life within an engine. A level set on a parameter
 * is stored in decibels, and a group turns its parameter's level into a gain when asked.
 * Parameters must be exposed before a group can name them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"

namespace sw {
namespace {

TEST(AudioMixerMaths, DecibelsAndGainsConvertBothWays) {
    struct Case {
        float db;
        float gain;
    };
    // Gain is 10^(dB / 20), so -20 dB gives 0.1 and -60 dB gives 0.001.
    const Case cases[] = {
        {0.0f, 1.0f},     {-6.0206f, 0.5f}, {-20.0f, 0.1f},
        {-60.0f, 0.001f}, {6.0206f, 2.0f},  {20.0f, 10.0f},
    };
    for (const auto& c : cases) {
        // The tolerance scales with the gain, since the table runs from 0.001 to 10 and a fixed
        // one would be too loose at the low end.
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, c.gain * 1e-4f) << c.db << " dB";
        EXPECT_NEAR(AudioMixer::GainToDb(c.gain), c.db, 1e-3f) << "gain " << c.gain;
    }
}

// The formula would still give 0.0001 at -80 dB, so the cut to exactly 0 is a rule of its own. The
// other way, 1e-9 works out at -180 dB and is held at -80.
TEST(AudioMixerMaths, EightyDecibelsDownIsSilenceNotMerelyQuiet) {
    EXPECT_EQ(AudioMixer::DbToGain(-80.0f), 0.0f);
    EXPECT_EQ(AudioMixer::DbToGain(-200.0f), 0.0f);
    EXPECT_GT(AudioMixer::DbToGain(-79.9f), 0.0f);
    EXPECT_EQ(AudioMixer::GainToDb(0.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDb(-1.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDb(1e-9f), -80.0f) << "never below the silent level";
}

// Starts with Music at the default 0 dB, Sounds at -10 dB, one group tied to Music, and one with
// an empty parameter name, which follows nothing.
struct MixerFixture : ::testing::Test {
    AudioMixer mixer;
    void SetUp() override {
        mixer.ExposeParameter("Music");
        mixer.ExposeParameter("Sounds", -10.0f);
        mixer.AddGroup("Music", "Music");
        mixer.AddGroup("Plain", "");
    }
};

TEST_F(MixerFixture, ParametersAreSetClampedAndReadByName) {
    // Starts away from 0, so reading 0 proves that the call wrote it.
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_EQ(db, 0.0f);
    ASSERT_TRUE(mixer.GetFloat("Sounds", db));
    EXPECT_EQ(db, -10.0f);

    // Levels are held between -80 and 20 dB, and an out-of-range value still counts as set.
    EXPECT_TRUE(mixer.SetFloat("Music", -200.0f));
    mixer.GetFloat("Music", db);
    EXPECT_EQ(db, -80.0f);
    EXPECT_TRUE(mixer.SetFloat("Music", 50.0f));
    mixer.GetFloat("Music", db);
    EXPECT_EQ(db, 20.0f);

    // Unlike a value out of range, this one is refused and the earlier 20 dB stays.
    EXPECT_FALSE(mixer.SetFloat("Music", std::nanf(""))) << "a NaN would poison every mix";
    mixer.GetFloat("Music", db);
    EXPECT_EQ(db, 20.0f);

    EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));
    db = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    EXPECT_EQ(db, 7.0f) << "left untouched";

    mixer.ExposeParameter("Sounds", 0.0f);
    mixer.GetFloat("Sounds", db);
    EXPECT_EQ(db, -10.0f) << "exposing again keeps the level";
}

TEST_F(MixerFixture, GroupsFollowTheirParameter) {
    EXPECT_EQ(mixer.GroupGain(""), 1.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);
    mixer.SetFloat("Music", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-4f);
    // Silencing the parameter silences its own group only; Plain stays at full gain.
    mixer.SetFloat("Music", -80.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Plain"), 1.0f);
    EXPECT_EQ(mixer.GroupGain("Unknown"), 1.0f) << "a misspelt group still plays";
    EXPECT_THROW(mixer.AddGroup("Car", "NoSuchParameter"), std::invalid_argument);
    // The failed call must not leave a half-made group behind.
    EXPECT_FALSE(mixer.HasGroup("Car"));
}

TEST_F(MixerFixture, GlobalVolumeIsClampedToTheUnitRange) {
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                                             {3.0f, 1.0f}, {-1.0f, 0.0f},  {std::nanf(""), 0.0f}};
    for (auto [set, read] : cases) {
        mixer.SetGlobalVolume(set);
        EXPECT_EQ(mixer.globalVolume(), read) << set;
    }
}

TEST(AudioMixerEngine, OneMixerPerEngineKeptAcrossScenes) {
    Engine engine;
    engine.scenes().Register("A", 0, [](Engine&) {});
    engine.scenes().Register("B", 1, [](Engine&) {});
    engine.scenes().LoadScene("A");
    engine.Frame(1.0 / 60);
    AudioMixer& mixer = AudioMixer::For(engine);
    mixer.ExposeParameter("Music");
    // Moved off the 0 dB that exposing gives, so a mixer rebuilt with the new scene would show.
    mixer.SetFloat("Music", -80.0f);
    mixer.SetGlobalVolume(0.0f);
    engine.scenes().LoadScene("B");
    engine.Frame(1.0 / 60);
    // Compares addresses, so an equal copy would not pass.
    EXPECT_EQ(&AudioMixer::For(engine), &mixer);
    EXPECT_EQ(AudioMixer::Shared(engine).get(), &mixer);
    float db = 0.0f;
    mixer.GetFloat("Music", db);
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(mixer.globalVolume(), 0.0f);

    Engine other;
    EXPECT_NE(&AudioMixer::For(other), &mixer);
}

}  // namespace
}  // namespace sw
