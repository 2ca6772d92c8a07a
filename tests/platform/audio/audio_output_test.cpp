/*
 * Checks playback from both sides: what sources and the null backend report as time passes, and
 * what samples the output mixes. A source's Play, Stop or natural end reaches the backend as an
 * event, which tests read back in order. Playback moves on in two ways, with the game clock as
 * engine frames run, or by the frames requested from Mix. Mixing tests call Mix without running
 * engine frames, so each position follows from the block sizes alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A clip holding one value, so a mixed sample shows the gain applied to it.
std::shared_ptr<AudioClip> Level(const std::string& name, float value, double seconds,
                                 int rate = 1000, int channels = 1) {
    // Rounds down to whole frames; one second at the default rate gives 1000. The buffer holds
    // frames * channels values because channels are interleaved.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    return AudioClip::FromFloat(name, channels, rate, std::vector<float>(frames * channels, value));
}

// The engine is declared first because the two references below are taken from it. The backend
// pointer is dereferenced at once, so the output must already be using the null backend when the
// fixture is built.
struct OutputFixture : ::testing::Test {
    Engine engine;
    AudioOutput& output = AudioOutput::For(engine);
    NullAudioBackend& backend = *output.nullBackend();

    // The log switch is shared by the whole program, so TearDown puts it back for later tests.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The object is already active when the component is added, before the clip is set. A test of
    // playing on switch-on therefore has to build its own object. The engine owns the result, so
    // the pointer ends with the object.
    AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = engine.CreateObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void Run(double seconds) {
        // The half rounds to the nearest frame. 59 * kFrame * 60 may come out a hair below 59, and
        // cutting it off would lose a frame.
        const auto frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    std::vector<AudioEventKind> Kinds() const {
        std::vector<AudioEventKind> out;
        for (const auto& e : backend.events()) out.push_back(e.kind);
        return out;
    }
};

TEST_F(OutputFixture, AClipThatDoesNotLoopEndsWhenItsLengthHasPassedOnTheGameClock) {
    // Playback starts half a second in, so the event times must be readings of the game clock and
    // not times since Play.
    Run(0.5);
    AudioSource* s = Source("Jingle", Level("one second", 0.5f, 1.0));
    s->Play();
    // One frame short of the clip's 60, so the next frame alone brings the end.
    Run(59 * kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 59 * kFrame, 1e-9);
    Run(kFrame);
    EXPECT_FALSE(s->isPlaying()) << "ended at t = 1.5";
    ASSERT_EQ(Kinds(), (std::vector{AudioEventKind::Play, AudioEventKind::End}));
    EXPECT_DOUBLE_EQ(backend.events()[0].time, 0.5);
    EXPECT_DOUBLE_EQ(backend.events()[1].time, 1.5);
    EXPECT_EQ(backend.events()[0].clip, "one second");
    EXPECT_EQ(backend.events()[0].source, "Jingle");
    EXPECT_EQ(backend.PlayCount("one second"), 1);
}

TEST_F(OutputFixture, TimeScaleZeroHoldsPlayback) {
    AudioSource* s = Source("S", Level("c", 0.5f, 1.0));
    s->Play();
    Run(0.5);
    engine.clock().timeScale(0.0);
    // Five times the clip's length in frame time, yet the position stays at 0.5 and the remaining
    // half second is still to come.
    Run(5.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-9);
    engine.clock().timeScale(1.0);
    Run(0.5);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(OutputFixture, ALoopPlaysOnAndFinishesItsCycleWhenLoopingIsSwitchedOff) {
    AudioSource* s = Source("Music", Level("loop", 0.5f, 1.0));
    s->loop = true;
    s->Play();
    // Two full cycles and half of the third, so the position wraps to 0.5.
    Run(2.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-9);
    s->loop = false;
    // Ends one frame before the cycle boundary at 3.0 s; the frame after it must finish the clip
    // instead of wrapping.
    Run(0.5 - kFrame);
    EXPECT_TRUE(s->isPlaying()) << "the current cycle plays out";
    Run(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(OutputFixture, PlayRestartsAndStopsForEveryReasonAreReported) {
    AudioSource* s = Source("S", Level("c", 0.5f, 1.0));
    s->Play();
    Run(0.5);
    s->Play();
    EXPECT_EQ(s->time(), 0.0) << "Play starts over";
    // 1.25 s after the first Play, past the clip's length, but only 0.75 s after the second.
    Run(0.75);
    EXPECT_TRUE(s->isPlaying()) << "timed from the second start";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // stopping a stopped source is not an event

    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "switched off";
    s->gameObject().SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "does not come back by itself";
    s->Play();
    // The source is not touched after the next frame; what happened to it is read from the backend
    // and the output.
    engine.Destroy(&s->gameObject());
    Run(kFrame);
    // The restart adds a Play with no Stop between. Stopping by call, by switching off and by
    // destroying each give one Stop.
    EXPECT_EQ(Kinds(),
              (std::vector{AudioEventKind::Play, AudioEventKind::Play, AudioEventKind::Stop,
                           AudioEventKind::Play, AudioEventKind::Stop, AudioEventKind::Play,
                           AudioEventKind::Stop}));
    EXPECT_TRUE(output.Playing().empty());
}

// Takes the three obstacles one at a time: no clip, an inactive object, a disabled component. The
// empty event list shows that a refused Play is not reported either.
TEST_F(OutputFixture, WhatCannotPlayStaysSilent) {
    AudioSource* noClip = Source("NoClip", nullptr);
    noClip->Play();
    EXPECT_FALSE(noClip->isPlaying());

    AudioSource* off = Source("Off", Level("c", 0.5f, 1.0));
    off->gameObject().SetActive(false);
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    // Disabled while the object is off, then the object is switched on, so the disabled component
    // is the only thing left in the way.
    off->enabled(false);
    off->gameObject().SetActive(true);
    off->Play();
    EXPECT_FALSE(off->isPlaying()) << "a disabled source does not play";
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(OutputFixture, PlayOnCreatePlaysEachTimeTheSourceIsSwitchedOn) {
    GameObject* object = engine.CreateObject("Auto");
    // Off from the start, so the clip and the flag are in place before the first switch-on.
    object->SetActive(false);
    auto* s = object->AddComponent<AudioSource>();
    s->clip = Level("c", 0.5f, 1.0);
    s->playOnCreate = true;
    EXPECT_FALSE(s->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend.PlayCount("c"), 2);
}

// Mixes at 1000 Hz, the default rate of Level, so one output frame uses up one clip frame. The
// base SetUp is called by hand because this one replaces it.
struct MixFixture : OutputFixture {
    AudioMixer& mixer = AudioMixer::For(engine);
    void SetUp() override {
        OutputFixture::SetUp();
        output.SetFormat({.sampleRate = 1000, .channels = 2});
        mixer.ExposeParameter("Music");
        mixer.AddGroup("Music", "Music");
    }
    std::vector<float> Mix(int frames) {
        // Filled with 9, outside the range of audio, so any sample that Mix fails to write stands
        // out.
        std::vector<float> out(static_cast<std::size_t>(frames) * output.format().channels, 9.0f);
        output.Mix(out.data(), frames);
        return out;
    }
};

TEST_F(MixFixture, EverySampleCarriesVolumeGroupLevelAndGlobalVolume) {
    struct Case {
        float volume;
        float groupDb;
        float global;
        float expected;
    };
    // The factors multiply: the fourth row is 0.5 from the clip * 0.5 volume * 0.5 group * 0.5
    // global = 0.0625.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 0.5f},        {0.5f, 0.0f, 1.0f, 0.25f},  {0.5f, -6.0206f, 1.0f, 0.125f},
        {0.5f, -6.0206f, 0.5f, 0.0625f}, {1.0f, -80.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f},
        {2.0f, 0.0f, 1.0f, 0.5f},  // volume is clamped to 1
    };
    AudioSource* s = Source("S", Level("half", 0.5f, 10.0));
    s->output = "Music";
    s->loop = true;
    s->Play();
    // One looping source plays through every case, so new settings must act from the first sample
    // of the next block, with no fade from the old ones.
    for (const auto& c : cases) {
        s->volume = c.volume;
        mixer.SetFloat("Music", c.groupDb);
        mixer.SetGlobalVolume(c.global);
        const auto out = Mix(4);
        for (float sample : out) {
            EXPECT_NEAR(sample, c.expected, 1e-5f)
                << "volume " << c.volume << ", group " << c.groupDb << " dB, global " << c.global;
        }
    }
}

TEST_F(MixFixture, SourcesAddUpAndTheSumIsClamped) {
    Source("A", Level("a", 0.5f, 1.0))->Play();
    Source("B", Level("b", 0.25f, 1.0))->Play();
    EXPECT_NEAR(Mix(1)[0], 0.75f, 1e-6f);
    Source("C", Level("c", 0.5f, 1.0))->Play();
    // The sum is 1.25, held at 1. The three clips added next bring it to 1.25 - 3 = -1.75, held at
    // -1.
    EXPECT_EQ(Mix(1)[0], 1.0f);
    Source("D", Level("d", -1.0f, 1.0))->Play();
    Source("E", Level("e", -1.0f, 1.0))->Play();
    Source("F", Level("f", -1.0f, 1.0))->Play();
    EXPECT_NEAR(Mix(1)[1], -1.0f, 1e-6f);
}

TEST_F(MixFixture, ChannelsMapBetweenMonoAndStereo) {
    // Stereo clip with left 0.2 and right 0.6.
    std::vector<float> samples;
    for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {0.2f, 0.6f});
    AudioSource* stereo = Source("St", AudioClip::FromFloat("st", 2, 1000, samples));
    stereo->Play();
    auto out = Mix(1);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[1], 0.6f, 1e-6f);
    // The format changes while the source plays, and playback carries on in the new layout: (0.2 +
    // 0.6) / 2 = 0.4.
    output.SetFormat({.sampleRate = 1000, .channels = 1});
    EXPECT_NEAR(Mix(1)[0], 0.4f, 1e-6f) << "stereo folds to the mean";
    // Stopped so that the mono clip is heard alone.
    stereo->Stop();
    Source("Mono", Level("m", 0.3f, 1.0))->Play();
    output.SetFormat({.sampleRate = 1000, .channels = 2});
    out = Mix(1);
    EXPECT_NEAR(out[0], 0.3f, 1e-6f);
    EXPECT_NEAR(out[1], 0.3f, 1e-6f) << "mono goes to both sides";
    EXPECT_THROW(output.SetFormat({.sampleRate = 48000, .channels = 6}), std::invalid_argument);
    EXPECT_THROW(output.SetFormat({.sampleRate = 0, .channels = 2}), std::invalid_argument);
}

TEST_F(MixFixture, MixingMovesPlaybackOnAtTheClipsOwnRate) {
    // A ramp at 500 Hz mixed at 1000 Hz: every clip sample spans two output frames.
    std::vector<float> ramp(500);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    AudioSource* s = Source("Ramp", AudioClip::FromFloat("ramp", 1, 500, ramp));
    s->Play();
    auto out = Mix(4);
    // Output is stereo, so index 2 * n is the left side of frame n: indexes 0, 2 and 4 are frames
    // 0, 1 and 2. Frame 2 lands on clip sample 1, which is 0.001.
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2], 0.0005f, 1e-6f) << "halfway between samples 0 and 1";
    EXPECT_NEAR(out[4], 0.001f, 1e-6f);
    // Four frames at 1000 Hz are 0.004 s; no engine frame has run, so mixing alone moved the
    // position.
    EXPECT_NEAR(s->time(), 0.004, 1e-9);

    // Brings the total to 994 of the 1000 output frames that the clip lasts. In the next block of
    // 10, frames 0 to 5 still sound and the rest are silent, which is why frames 4 and 9 are
    // checked.
    Mix(990);
    EXPECT_TRUE(s->isPlaying());
    out = Mix(10);
    EXPECT_FALSE(s->isPlaying()) << "the one-second clip ran out inside this block";
    EXPECT_GT(out[2 * 4], 0.0f);
    EXPECT_EQ(out[2 * 9], 0.0f) << "silence after the end";
    // The end is reported from within the mix, without waiting for an engine frame.
    EXPECT_EQ(backend.events().back().kind, AudioEventKind::End);
}

// Covers a sample count that does not divide by the channels, an unsupported channel count and a
// zero rate. Both ways of making a clip refuse with the same exception type.
TEST(AudioClipLayout, BadLayoutsAreRefusedWithTheClipsName) {
    try {
        AudioClip::FromFloat("Odd", 2, 44100, std::vector<float>(3));
        FAIL() << "three samples are not whole stereo frames";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Odd\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(AudioClip::FromFloat("x", 3, 44100, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInt16("x", 1, 0, {}), std::invalid_argument);
}

TEST(AudioClipLayout, SixteenBitSamplesReadAsUnitRange) {
    // Four values in two channels make two frames. Dividing by 32768 takes -32768 to exactly -1
    // and 16384 to 0.5, while 32767 falls just short of 1 and needs the tolerance.
    auto clip = AudioClip::FromInt16("pcm", 2, 22050, {-32768, 16384, 0, 32767});
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 22050);
    EXPECT_EQ(clip->Sample(0, 0), -1.0f);
    EXPECT_EQ(clip->Sample(0, 1), 0.5f);
    EXPECT_EQ(clip->Sample(1, 0), 0.0f);
    EXPECT_NEAR(clip->Sample(1, 1), 1.0f, 1e-4f);
    EXPECT_EQ(clip->Sample(2, 0), 0.0f) << "past the end";
    // Exactly 1, because the peak goes by magnitude and comes from the -32768 sample.
    EXPECT_EQ(clip->Peak(), 1.0f);
}

}  // namespace
}  // namespace sw
