#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/tone_synth.hpp"

namespace sw {

class AudioClip;

enum class ScaleKind { Major, Minor };

/// How the chord of each bar is played.
enum class ChordStyle {
    Pad,       ///< one long chord per bar
    Comp,      ///< the chord on every beat
    Arpeggio,  ///< chord tones one after another on the eighths
};

/// How the bass walks through each bar.
enum class BassStyle {
    Roots,      ///< the root on every beat
    RootFifth,  ///< root and fifth on the eighths
    Octaves,    ///< root and the octave above on the eighths
};

/// A few bars of a loop: a chord progression with bass, a seeded melody and drums.
struct SongDef {
    float bpm = 120.0f;  ///< beats per minute, four beats to the bar
    int bars = 4;        ///< loop length in bars
    int rootNote = 57;   ///< MIDI note of the key's tonic in the chord octave (A3)
    ScaleKind scale = ScaleKind::Major;
    std::vector<int> progression{0, 4, 5, 3};  ///< chord root of each bar, scale degree 0..6
    ChordStyle chords = ChordStyle::Pad;
    BassStyle bass = BassStyle::RootFifth;
    Wave chordWave = Wave::EPiano;
    Wave leadWave = Wave::Bell;
    Wave bassWave = Wave::Triangle;
    float leadDensity = 0.6f;  ///< chance of a melody note on each eighth, 0..1
    bool drums = true;
    bool snare = true;
    float chordLevel = 0.16f;
    float leadLevel = 0.24f;
    float bassLevel = 0.34f;
    float drumLevel = 0.30f;
    std::uint32_t seed = 1;  ///< fixes the melody and the noise
    int sampleRate = 22050;  ///< Hz
    float peak = 0.8f;       ///< the loudest sample after rendering
};

/// Renders songs into seamless stereo loops.
class SongSynth {
  public:
    /// `def` as a stereo clip named `name`, exactly bars × 4 beats long; notes that ring past
    /// the end are folded onto the beginning so the loop has no seam. The samples are
    /// rendered when first read; the length is known at once. Throws std::invalid_argument
    /// naming the song for a tempo, bar count or sample rate that is not positive.
    static std::shared_ptr<AudioClip> Render(std::string name, const SongDef& def);
    /// Length of the loop `def` makes, seconds.
    static double LengthOf(const SongDef& def);
};

}  // namespace sw
