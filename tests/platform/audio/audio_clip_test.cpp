// Clips whose samples are made on first read: what is known before, what is made, and
// what happens when making them goes wrong.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/effect_synth.hpp"
#include "platform/audio/song_synth.hpp"
#include "platform/core/log.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw {
namespace {

// Counts the errors logged while it lives and keeps them off the test output.
class ErrorCount {
  public:
    // The listener holds this object's address and may write to lines as soon as it is registered.
    // lines is declared before id_ and so is already built by then.
    ErrorCount()
        : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
              if (level == LogLevel::Error) lines.emplace_back(text);
          })) {
        Log::SetStderrEnabled(false);
    }
    // Unhooks the listener before lines is destroyed. Error output is switched on outright, not
    // put back to an earlier setting, so an inner counter would end the silence of an outer one.
    ~ErrorCount() {
        Log::RemoveListener(id_);
        Log::SetStderrEnabled(true);
    }
    // A copy would share the id and remove the listener twice, while the listener kept writing to
    // the first object.
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;

    // Error texts in the order they were logged; other levels are dropped.
    std::vector<std::string> lines;

  private:
    int id_;
};

// The render counter shows which calls need samples: the layout queries and a read past the end
// leave it at 0, and the first read inside the clip takes it to 1, where it stays.
TEST(DeferredClip, LengthIsKnownAtOnceAndSamplesAreMadeOnceOnFirstRead) {
    std::atomic<int> renders{0};
    auto clip = AudioClip::Deferred("Later", 2, 8000, 3, [&renders] {
        ++renders;
        return std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f};
    });
    EXPECT_EQ(clip->frames(), 3);
    EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 8000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FALSE(clip->prepared());
    EXPECT_EQ(clip->Sample(5, 0), 0.0f) << "past the end needs no samples";
    EXPECT_EQ(renders, 0);

    // Samples are interleaved, so frame 1, channel 1 is index 1 * 2 + 1 = 3, which holds -0.4.
    EXPECT_EQ(clip->Sample(1, 1), -0.4f);
    EXPECT_TRUE(clip->prepared());
    // The peak is the largest magnitude, so -0.6 counts as 0.6.
    EXPECT_FLOAT_EQ(clip->Peak(), 0.6f);
    clip->Prepare();
    EXPECT_EQ(renders, 1);
}

TEST(DeferredClip, ReadersOnManyThreadsShareOneRender) {
    std::atomic<int> renders{0};
    auto clip = AudioClip::Deferred("Shared", 1, 1000, 1000, [&renders] {
        ++renders;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let the others pile up
        return std::vector<float>(1000, 0.25f);
    });
    std::vector<float> heard(8, 0.0f);
    std::vector<std::thread> readers;
    // Each thread writes only its own slot, so the results need no lock. The last one reads frame
    // 700, inside the 1000.
    for (std::size_t i = 0; i < heard.size(); ++i)
        readers.emplace_back([&, i] { heard[i] = clip->Sample(static_cast<int>(i) * 100, 0); });
    // Joined before any result is read, and before the locals that the threads refer to go away.
    for (auto& t : readers) t.join();
    EXPECT_EQ(renders, 1);
    for (float s : heard) EXPECT_EQ(s, 0.25f);
}

// The stated layout needs 10 * 2 = 20 samples, so 3 and 40 miss it on either side.
TEST(DeferredClip, ARenderThatFailsLeavesASilentClipOfItsStatedLength) {
    struct Case {
        const char* what;
        std::function<std::vector<float>()> render;
    } cases[] = {
        {"throws", []() -> std::vector<float> { throw std::runtime_error("out of notes"); }},
        {"too few samples", [] { return std::vector<float>(3, 0.5f); }},
        {"too many samples", [] { return std::vector<float>(40, 0.5f); }},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the count below starts at zero.
        ErrorCount errors;
        sw::test::ExpectErrors expected({"audio clip \"Broken\""});
        auto clip = AudioClip::Deferred("Broken", 2, 100, 10, c.render);
        // Every frame inside the stated length must be readable, whatever went wrong.
        for (std::int64_t f = 0; f < clip->frames(); ++f)
            for (int ch = 0; ch < 2; ++ch) ASSERT_EQ(clip->Sample(f, ch), 0.0f) << c.what;
        EXPECT_EQ(clip->Peak(), 0.0f) << c.what;
        // Twenty reads and a peak came before this, so one line means the failed render was not
        // tried again.
        ASSERT_EQ(errors.lines.size(), 1u) << c.what << ": reported once";
        EXPECT_NE(errors.lines[0].find("\"Broken\""), std::string::npos) << errors.lines[0];
    }
}

// Each case has one bad value: three channels, a rate of zero, or a negative length. No sample is
// read, so the exception must come from making the clip.
TEST(DeferredClip, BadLayoutsAreRefusedAtOnceWithTheClipsName) {
    struct Case {
        int channels, rate;
        std::int64_t frames;
    } cases[] = {{3, 100, 1}, {1, 0, 1}, {1, 100, -1}};
    for (const auto& c : cases) {
        try {
            AudioClip::Deferred("Odd", c.channels, c.rate, c.frames,
                                [] { return std::vector<float>{}; });
            FAIL() << c.channels << " channels, " << c.rate << " Hz, " << c.frames << " frames";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"Odd\""), std::string::npos) << e.what();
        }
    }
}

TEST(DeferredClip, SynthesizedClipsKnowTheirLengthBeforeAnyNoteIsRendered) {
    const SongDef song{.bpm = 120, .bars = 2, .sampleRate = 8000};
    // Two bars are 8 beats of 0.5 s, so 4 s at 8000 Hz.
    auto loop = SongSynth::Render("Loop", song);
    EXPECT_FALSE(loop->prepared());
    EXPECT_EQ(loop->frames(), 4 * 8000) << "two bars of four beats at 120 bpm";
    // Reading the peak makes the samples, so it has to come after the check that none exist yet.
    EXPECT_FLOAT_EQ(loop->Peak(), song.peak);

    // The layer starts at 0.1 s and holds for 0.2 s; the release set below adds another 0.1 s.
    EffectDef def{.layers = {{0.1, ToneDef{.duration = 0.2f}}}, .sampleRate = 8000};
    def.layers[0].tone.envelope.release = 0.1f;
    auto hit = EffectSynth::Render("Hit", def);
    EXPECT_FALSE(hit->prepared());
    EXPECT_EQ(hit->frames(), 3200) << "until the layer has faded: 0.1 + 0.2 + 0.1 s";
    EXPECT_FLOAT_EQ(hit->Peak(), def.peak);
    // Bad definitions are still refused when the clip is made, not when it is first heard.
    EXPECT_THROW(EffectSynth::Render("Empty", EffectDef{}), std::invalid_argument);
    // The length is worked out from the tempo, and a tempo of zero gives no finite beat.
    EXPECT_THROW(SongSynth::Render("Still", SongDef{.bpm = 0}), std::invalid_argument);
}

}  // namespace
}  // namespace sw
