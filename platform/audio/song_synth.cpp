/*
 * Renders a looping stereo tune from a short definition: chords, bass and optional drums bar by
 * bar, then a seeded melody over the whole loop. Render checks the definition and measures the
 * clip; RenderInto runs later, when the samples are read, and adds all parts into one buffer
 * through one ToneSynth. Every note is added with wrapping on, so a tail that runs past the end
 * sounds at the start. Both the bar loop and the melody pick the chord by bar number from the
 * progression, which keeps them in harmony.
 */
#include "platform/audio/song_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/random.hpp"

namespace sw {
namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr int kBeatsPerBar = 4;
constexpr int kEighthsPerBar = 8;

// Semitones above the tonic of scale degree `degree` (any whole number, 7 = an octave up).
int Semitones(ScaleKind scale, int degree) {
    const auto& steps = scale == ScaleKind::Major ? kMajor : kMinor;
    // Rounds down for negative degrees, where plain division would round towards zero. Degree -1
    // gives octave -1 and index 6, so in major 11 - 12 = -1 semitone; degree 9 gives octave 1 and
    // index 2, so 4 + 12 = 16.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int index = degree - octave * 7;
    return steps[static_cast<std::size_t>(index)] + 12 * octave;
}

// The triad on `root` as MIDI notes folded into one octave from just under the tonic, so
// chords move by small steps from bar to bar.
std::array<int, 3> Triad(const SongDef& def, int root) {
    std::array<int, 3> notes{};
    for (int i = 0; i < 3; ++i) {
        // Thirds are stacked by taking every second scale degree. In major with rootNote 60 and
        // root 4, the notes 67, 71 and 74 fold into 58..69 as 67, 59 and 62.
        int n = def.rootNote + Semitones(def.scale, root + 2 * i);
        while (n >= def.rootNote + 10) n -= 12;
        while (n < def.rootNote - 2) n += 12;
        notes[static_cast<std::size_t>(i)] = n;
    }
    // Sorted low to high, because AddChords pans by index and the arpeggio climbs by index;
    // folding can leave the chord's root anywhere in the order.
    std::sort(notes.begin(), notes.end());
    return notes;
}

struct Timing {
    double beat;    // seconds
    double eighth;  // seconds
    double bar;     // seconds
};

void AddChords(ToneSynth& synth, std::vector<float>& buf, const SongDef& def, const Timing& t,
               int bar, const std::array<int, 3>& triad) {
    const double barStart = bar * t.bar;
    const float pans[3] = {-0.35f, 0.05f, 0.35f};
    ToneDef tone{.wave = def.chordWave, .gain = def.chordLevel};
    switch (def.chords) {
        case ChordStyle::Pad:
            tone.duration = static_cast<float>(t.bar * 0.92);
            tone.envelope = {.attack = 0.03f, .decay = 1.2f, .sustain = 0.45f, .release = 0.35f};
            for (int i = 0; i < 3; ++i) {
                tone.frequency = ToneSynth::MidiToHz(static_cast<float>(triad[i]));
                tone.pan = pans[i];
                synth.Add(buf, 2, barStart, tone, true);
            }
            break;
        case ChordStyle::Comp:
            tone.duration = static_cast<float>(t.beat * 0.55);
            tone.envelope = {.attack = 0.006f, .decay = 0.25f, .sustain = 0.4f, .release = 0.12f};
            for (int beat = 0; beat < kBeatsPerBar; ++beat) {
                tone.gain = def.chordLevel * (beat % 2 == 0 ? 1.0f : 0.8f);
                for (int i = 0; i < 3; ++i) {
                    tone.frequency = ToneSynth::MidiToHz(static_cast<float>(triad[i]));
                    tone.pan = pans[i];
                    synth.Add(buf, 2, barStart + beat * t.beat, tone, true);
                }
            }
            break;
        case ChordStyle::Arpeggio: {
            tone.duration = static_cast<float>(t.eighth * 1.6);
            tone.envelope = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.3f, .release = 0.15f};
            const int order[kEighthsPerBar] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < kEighthsPerBar; ++e) {
                const int i = order[e];
                // Only the seventh eighth (e = 6) meets both conditions, so the top note jumps an
                // octave the second time round.
                const int note = triad[static_cast<std::size_t>(i)] + (e >= 4 && i == 2 ? 12 : 0);
                tone.frequency = ToneSynth::MidiToHz(static_cast<float>(note));
                tone.pan = pans[i];
                synth.Add(buf, 2, barStart + e * t.eighth, tone, true);
            }
            break;
        }
    }
}

void AddBass(ToneSynth& synth, std::vector<float>& buf, const SongDef& def, const Timing& t,
             int bar, int root) {
    const double barStart = bar * t.bar;
    // Here tonic is the root of the bar's chord, folded into the octave below rootNote for degrees
    // from 0 up; the fifth is not folded. In major with rootNote 60 and root 4, they are 55 and
    // 62.
    const int tonic = def.rootNote - 12 + Semitones(def.scale, root) % 12;
    const int fifth = def.rootNote - 12 + Semitones(def.scale, root + 4);
    ToneDef tone{.wave = def.bassWave, .gain = def.bassLevel, .lowpass = 1200.0f};
    tone.envelope = {.attack = 0.004f, .decay = 0.18f, .sustain = 0.55f, .release = 0.06f};
    if (def.bass == BassStyle::Roots) {
        tone.duration = static_cast<float>(t.beat * 0.85);
        tone.frequency = ToneSynth::MidiToHz(static_cast<float>(tonic));
        for (int beat = 0; beat < kBeatsPerBar; ++beat)
            synth.Add(buf, 2, barStart + beat * t.beat, tone, true);
        return;
    }
    tone.duration = static_cast<float>(t.eighth * 0.8);
    for (int e = 0; e < kEighthsPerBar; ++e) {
        int note = tonic;
        // Even eighths play the chord's root; odd ones play the fifth for RootFifth and the octave
        // for any other style that gets this far.
        if (e % 2 == 1) note = def.bass == BassStyle::RootFifth ? fifth : tonic + 12;
        tone.frequency = ToneSynth::MidiToHz(static_cast<float>(note));
        tone.gain = def.bassLevel * (e % 2 == 0 ? 1.0f : 0.75f);
        synth.Add(buf, 2, barStart + e * t.eighth, tone, true);
    }
}

void AddDrums(ToneSynth& synth, std::vector<float>& buf, const SongDef& def, const Timing& t,
              int bar) {
    const double barStart = bar * t.bar;
    const float level = def.drumLevel;
    ToneDef kick{.wave = Wave::Sine,
                 .frequency = 140.0f,
                 .endFrequency = 48.0f,
                 .duration = 0.11f,
                 .gain = level * 1.6f};
    kick.envelope = {.attack = 0.001f, .decay = 0.16f, .sustain = 0.0f, .release = 0.05f};
    ToneDef snare{.wave = Wave::Noise,
                  .duration = 0.1f,
                  .gain = level * 0.7f,
                  .lowpass = 7000.0f,
                  .highpass = 900.0f};
    snare.envelope = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.05f};
    ToneDef snareBody{.wave = Wave::Triangle,
                      .frequency = 190.0f,
                      .endFrequency = 150.0f,
                      .duration = 0.06f,
                      .gain = level * 0.5f};
    snareBody.envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f, .release = 0.03f};
    ToneDef hat{.wave = Wave::Noise,
                .duration = 0.025f,
                .gain = level * 0.35f,
                .pan = -0.3f,
                .highpass = 6500.0f};
    hat.envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.02f};

    synth.Add(buf, 2, barStart, kick, true);
    synth.Add(buf, 2, barStart + 2 * t.beat, kick, true);
    // A push into the next phrase on every second bar.
    if (bar % 2 == 1) synth.Add(buf, 2, barStart + 3.5 * t.beat, kick, true);
    if (def.snare) {
        // Beats count from 0, so these are the second and fourth, between the main kicks. Each hit
        // layers a noise burst over a short triangle tone.
        for (int beat : {1, 3}) {
            synth.Add(buf, 2, barStart + beat * t.beat, snare, true);
            synth.Add(buf, 2, barStart + beat * t.beat, snareBody, true);
        }
    }
    for (int e = 0; e < kEighthsPerBar; ++e) {
        hat.gain = level * (e % 2 == 0 ? 0.3f : 0.2f);
        synth.Add(buf, 2, barStart + e * t.eighth, hat, true);
    }
}

// A seeded melody: one two-bar rhythm for the whole loop, chord tones on the beats and
// steps between them, ending on a long chord tone that leads back into the first bar.
void AddMelody(ToneSynth& synth, std::vector<float>& buf, const SongDef& def, const Timing& t) {
    // All choices come from this one generator, so adding, removing or reordering a draw changes
    // the tune that a given seed gives.
    Random random(def.seed);
    constexpr int kPhrase = 2 * kEighthsPerBar;
    std::array<bool, kPhrase> onset{};
    for (int e = 0; e < kPhrase; ++e) {
        // Every second beat is likeliest to have a note, then the other beats, then the eighths
        // between. A leadDensity of 0.6 gives chances of 0.9, 0.6 and 0.3. The first slot has a
        // note without a draw.
        const float chance =
            e % 4 == 0 ? 0.9f : (e % 2 == 0 ? def.leadDensity : def.leadDensity * 0.5f);
        onset[static_cast<std::size_t>(e)] = e == 0 || random.Value() < chance;
    }
    const int total = def.bars * kEighthsPerBar;
    struct Note {
        int slot;
        int degree;
    };
    std::vector<Note> notes;
    int degree = 4;  // start on the fifth above the tonic
    for (int slot = 0; slot < total; ++slot) {
        const bool lastBar = slot >= total - kEighthsPerBar;
        if (lastBar && slot > total - kEighthsPerBar + 4) continue;  // let the last note ring
        // The middle of the last bar gets a note even where the rhythm has none. With 8 bars the
        // slots run from 0 to 63: slot 60 is forced and 61 to 63 are skipped, so slot 60 closes
        // the tune.
        if (!onset[static_cast<std::size_t>(slot % kPhrase)] &&
            !(lastBar && slot % kEighthsPerBar == 4))
            continue;
        const int root = def.progression[static_cast<std::size_t>(
            (slot / kEighthsPerBar) % static_cast<int>(def.progression.size()))];
        if (slot % 2 == 0) {
            // Nearest chord tone to where the tune is, with an occasional leap.
            int best = degree, bestDistance = 100;
            for (int octave = -7; octave <= 7; octave += 7) {
                for (int i = 0; i < 3; ++i) {
                    const int candidate = ((root + 2 * i) % 7) + octave;
                    // The random part is drawn for all nine candidates, even those out of range,
                    // so each on-beat note uses the same number of draws. It can make a farther
                    // tone beat a nearer one.
                    const int distance = std::abs(candidate - degree) + random.Range(0, 3);
                    if (candidate >= -1 && candidate <= 9 && distance < bestDistance) {
                        best = candidate;
                        bestDistance = distance;
                    }
                }
            }
            degree = best;
        } else {
            // Steps of one scale degree, held within the same -1..9 range as the chord tones; at 9
            // a step up repeats the note.
            degree = std::clamp(degree + (random.Value() < 0.5 ? -1 : 1), -1, 9);
        }
        notes.push_back({slot, degree});
    }

    ToneDef tone{.wave = def.leadWave,
                 .gain = def.leadLevel,
                 .pan = 0.15f,
                 .fmIndex = 1.2f,
                 .vibratoHz = 5.0f,
                 .vibratoDepth = 0.08f};
    tone.envelope = {.attack = 0.008f, .decay = 0.35f, .sustain = 0.4f, .release = 0.12f};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int next = i + 1 < notes.size() ? notes[i + 1].slot : total;
        // A note lasts until the next one but at most four eighths. Notes at slots 8 and 11 give 3
        // eighths, shortened to 85 percent: 0.64 s at 120 bpm.
        const int slots = std::clamp(next - notes[i].slot, 1, 4);
        tone.duration = static_cast<float>(slots * t.eighth * 0.85);
        tone.frequency = ToneSynth::MidiToHz(
            static_cast<float>(def.rootNote + 12 + Semitones(def.scale, notes[i].degree)));
        synth.Add(buf, 2, notes[i].slot * t.eighth, tone, true);
    }
}

void RenderInto(std::vector<float>& buf, const SongDef& def) {
    // At 120 bpm: 0.5 s a beat, 0.25 s an eighth, 2 s a bar.
    const Timing t{60.0 / def.bpm, 30.0 / def.bpm, kBeatsPerBar * 60.0 / def.bpm};
    ToneSynth synth(def.sampleRate, def.seed * 2654435761u + 1u);
    for (int bar = 0; bar < def.bars; ++bar) {
        const int root = def.progression[static_cast<std::size_t>(bar) % def.progression.size()];
        AddChords(synth, buf, def, t, bar, Triad(def, root));
        AddBass(synth, buf, def, t, bar, root);
        if (def.drums) AddDrums(synth, buf, def, t, bar);
    }
    AddMelody(synth, buf, def, t);
    // Done last, on the finished sum, so the parts keep their levels relative to each other.
    ToneSynth::Normalize(buf, def.peak);
}

}  // namespace

// Divides by the tempo unchecked; Render calls it only after its own checks. 8 bars at 120 bpm are
// 32 beats, or 16 s.
double SongSynth::LengthOf(const SongDef& def) {
    return def.bars * kBeatsPerBar * 60.0 / def.bpm;
}

std::shared_ptr<AudioClip> SongSynth::Render(std::string name, const SongDef& def) {
    // RenderInto divides by the tempo and takes bar numbers modulo the progression size, so
    // neither may be zero.
    if (def.bpm <= 0.0f || def.bars <= 0 || def.progression.empty() || def.sampleRate <= 0) {
        throw std::invalid_argument("song \"" + name +
                                    "\": needs a positive tempo, bar count and sample rate and "
                                    "at least one chord");
    }
    const auto frames = static_cast<std::size_t>(std::llround(LengthOf(def) * def.sampleRate));
    // Checked and measured now; the notes are rendered when the samples are first read.
    return AudioClip::Deferred(std::move(name), 2, def.sampleRate,
                               static_cast<std::int64_t>(frames), [def, frames] {
                                   std::vector<float> buf(frames * 2, 0.0f);
                                   RenderInto(buf, def);
                                   return buf;
                               });
}

}  // namespace sw
