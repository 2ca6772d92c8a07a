/*
 * Renders short songs, effects and single tones, then checks the samples against lengths, levels
 * and frequencies worked out by hand. The song and effect tests go through Render, which hands
 * back a finished clip. Samples flattens such a clip so two renders can be compared whole, and
 * Steps measures how rough it is at its loop point. The last test skips clips and mixes a tone
 * straight into a plain buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/effect_synth.hpp"
#include "platform/audio/song_synth.hpp"

namespace sw {
namespace {

// Frame by frame, channels interleaved: in a stereo clip, frame 3 of channel 1 lands at index 7.
std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> out;
    for (std::int64_t f = 0; f < clip.frames(); ++f)
        for (int c = 0; c < clip.channels(); ++c) out.push_back(clip.Sample(f, c));
    return out;
}

// The largest step between neighbouring frames of channel 0, and the step across the
// loop point from the last frame back to the first.
std::pair<float, float> Steps(const AudioClip& clip) {
    float inside = 0.0f;
    for (std::int64_t f = 1; f < clip.frames(); ++f)
        inside = std::max(inside, std::fabs(clip.Sample(f, 0) - clip.Sample(f - 1, 0)));
    // Needs at least one frame, because an empty clip would be read at frame -1 here.
    const float seam = std::fabs(clip.Sample(0, 0) - clip.Sample(clip.frames() - 1, 0));
    return {inside, seam};
}

TEST(SongSynth, ALoopIsExactlyItsBarsLongSeamlessAndTheSameEveryTime) {
    const SongDef def{.bpm = 120, .bars = 4, .seed = 5};
    auto a = SongSynth::Render("a", def);
    auto b = SongSynth::Render("b", def);
    EXPECT_EQ(a->channels(), 2);
    EXPECT_EQ(a->sampleRate(), 22050);
    // At 120 beats a minute a beat lasts 0.5 s, which is 11025 frames at 22050 Hz, so 16 beats
    // make 176400 frames or 8 s.
    EXPECT_EQ(a->frames(), 4 * 4 * 11025) << "four bars of four half-second beats";
    EXPECT_DOUBLE_EQ(SongSynth::LengthOf(def), 8.0);
    EXPECT_NEAR(a->Peak(), def.peak, 1e-5f);
    EXPECT_EQ(Samples(*a), Samples(*b)) << "seeded: the same song every run";

    const auto [inside, seam] = Steps(*a);
    // The limit comes from the clip itself, since music has large steps of its own; a click at the
    // loop point would stand out above them.
    EXPECT_LE(seam, inside) << "the loop point is no rougher than the music itself";
}

TEST(SongSynth, SeedTempoAndKeyEachChangeTheSong) {
    const SongDef base{.seed = 1};
    const auto reference = Samples(*SongSynth::Render("r", base));
    // Each variant copies the base and changes one field, so a difference in the samples can only
    // come from that field.
    SongDef seed = base;
    seed.seed = 2;
    SongDef key = base;
    key.rootNote = 62;
    SongDef minor = base;
    minor.scale = ScaleKind::Minor;
    for (const SongDef& changed : {seed, key, minor}) {
        EXPECT_NE(Samples(*SongSynth::Render("c", changed)), reference);
    }
    SongDef bad = base;
    bad.progression.clear();
    EXPECT_THROW(SongSynth::Render("bad", bad), std::invalid_argument);
}

TEST(EffectSynth, LayersStartWhenTheySayAndTheClipEndsAtRest) {
    const ToneDef beep{.wave = Wave::Sine, .frequency = 1000, .duration = 0.05f, .gain = 0.5f};
    // At 10000 Hz the 0.1 s start is frame 1000 and the 0.05 s tone runs to frame 1500, with its
    // release after that.
    const EffectDef def{.layers = {{0.1, beep}}, .sampleRate = 10000};
    auto clip = EffectSynth::Render("beep", def);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.1 + 0.05 + beep.envelope.release, 1e-3);
    float before = 0.0f, during = 0.0f;
    for (std::int64_t f = 0; f < 1000; ++f)
        before = std::max(before, std::fabs(clip->Sample(f, 0)));
    for (std::int64_t f = 1000; f < 1500; ++f)
        during = std::max(during, std::fabs(clip->Sample(f, 0)));
    EXPECT_EQ(before, 0.0f) << "nothing before the layer's start";
    // The loudest sample is held against the effect's peak, not the layer's gain of 0.5.
    EXPECT_NEAR(during, def.peak, 1e-4f);
    EXPECT_EQ(clip->Sample(clip->frames() - 1, 0), 0.0f);
    EXPECT_THROW(EffectSynth::Render("empty", {}), std::invalid_argument);
}

TEST(EffectSynth, ALoopingEffectFoldsItsTailOntoTheStart) {
    // A note from 0.5 s to 1.4 s in a one-second clip.
    const ToneDef tone{
        .wave = Wave::Triangle,
        .frequency = 100,
        .duration = 0.6f,
        .gain = 0.5f,
        .envelope = {.attack = 0.0f, .decay = 0.01f, .sustain = 1.0f, .release = 0.3f}};
    auto looped =
        EffectSynth::Render("loop", {.layers = {{0.5, tone}}, .length = 1.0, .loop = true});
    auto cut = EffectSynth::Render("cut", {.layers = {{0.5, tone}}, .length = 1.0, .loop = false});
    ASSERT_EQ(looped->frames(), 22050);
    float loopStart = 0.0f, cutStart = 0.0f;
    // These 8820 frames are the first 0.4 s. The note itself only begins at frame 11025, so sound
    // found here must be the 0.4 s that ran past the end.
    for (std::int64_t f = 0; f < 22050 * 4 / 10; ++f) {
        loopStart = std::max(loopStart, std::fabs(looped->Sample(f, 0)));
        cutStart = std::max(cutStart, std::fabs(cut->Sample(f, 0)));
    }
    EXPECT_GT(loopStart, 0.2f) << "the part past one second sounds again at the start";
    EXPECT_EQ(cutStart, 0.0f);
}

TEST(EffectSynth, SequencePlacesNotesOneAfterAnother) {
    // Starts at 0.5 s and moves on 0.25 s per note, so the second note falls at 0.75 s. Twelve
    // note numbers make an octave, which doubles or halves the 440 Hz of note 69. The last note
    // takes the 1.0 s length instead of 0.2 s.
    const auto layers = EffectSynth::Sequence(ToneDef{}, {69, 81, 57}, 0.5, 0.25, 0.2f, 1.0f);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_DOUBLE_EQ(layers[1].start, 0.75);
    EXPECT_NEAR(layers[0].tone.frequency, 440.0f, 1e-3f);
    EXPECT_NEAR(layers[1].tone.frequency, 880.0f, 1e-3f);
    EXPECT_NEAR(layers[2].tone.frequency, 220.0f, 1e-3f);
    EXPECT_EQ(layers[1].tone.duration, 0.2f);
    EXPECT_EQ(layers[2].tone.duration, 1.0f);
}

TEST(ToneSynth, AToneSoundsAtItsFrequency) {
    // Count upward zero crossings of a 441 Hz sine over one second.
    ToneSynth synth(44100, 1);
    std::vector<float> buf(44100);
    const ToneDef tone{
        .wave = Wave::Sine,
        .frequency = 441,
        .duration = 1.0f,
        .gain = 1.0f,
        .envelope = {.attack = 0.0f, .decay = 0.01f, .sustain = 1.0f, .release = 0.0f}};
    synth.Add(buf, 1, 0.0, tone, false);
    int crossings = 0;
    // A cycle is 100 samples long. The rise at the very first sample has no predecessor and isn't
    // counted, hence the tolerance of one.
    for (std::size_t i = 1; i < buf.size(); ++i) crossings += (buf[i - 1] < 0 && buf[i] >= 0);
    EXPECT_NEAR(crossings, 441, 1);
    // Add mixes into the buffer instead of overwriting it, so a second pass lifts the peak from 1
    // to 2.
    synth.Add(buf, 1, 0.0, tone, false);
    EXPECT_EQ(synth.renderedNotes(), 1u) << "the same note is made once";
    EXPECT_NEAR(*std::max_element(buf.begin(), buf.end()), 2.0f, 0.01f) << "and added twice";
}

}  // namespace
}  // namespace sw
