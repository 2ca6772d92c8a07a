#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace sw {

/// Oscillator shapes of the synthesizer. The harmonic ones are sums of a few partials, so
/// they stay clean at low sample rates.
enum class Wave {
    Sine,
    Triangle,
    Square,  ///< odd partials 1, 3, 5
    Saw,     ///< partials 1..4
    Organ,   ///< partials 1, 2, 3 with falling weights
    EPiano,  ///< soft FM keys: the brightness fades with the note
    Bell,    ///< inharmonic FM (ratio 3.5)
    Noise,   ///< seeded white noise, shaped by the filters
};

/// Attack, decay to a sustain level, hold until the note's duration, then release.
struct Envelope {
    float attack = 0.005f;  ///< seconds from 0 to full level
    float decay = 0.1f;     ///< seconds for the fall towards `sustain` (exponential)
    float sustain = 0.7f;   ///< level held after the decay, 0..1
    float release = 0.08f;  ///< seconds of fade after the note's duration
};

/// One note of one oscillator.
struct ToneDef {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;   ///< Hz at the start
    float endFrequency = 0.0f;  ///< Hz reached at the end of `duration` (0: no glide)
    float duration = 0.25f;     ///< seconds held before the release
    float gain = 0.5f;          ///< peak level, 0..1
    float pan = 0.0f;           ///< −1 left .. 1 right (stereo buffers)
    Envelope envelope{};
    float fmIndex = 1.5f;       ///< brightness of EPiano and Bell
    float vibratoHz = 0.0f;     ///< vibrato rate, Hz (0: none)
    float vibratoDepth = 0.0f;  ///< vibrato depth, semitones
    float lowpass = 0.0f;       ///< one-pole low-pass corner, Hz (0: off)
    float highpass = 0.0f;      ///< one-pole high-pass corner, Hz (0: off)
};

/// Renders notes into interleaved float buffers. Each distinct note (everything but gain
/// and pan) is computed once and reused, which is what keeps a whole song cheap: its bars
/// repeat the same chords and drum hits.
class ToneSynth {
  public:
    /// `sampleRate` in Hz; `seed` fixes the noise, so the same notes give the same samples.
    ToneSynth(int sampleRate, std::uint32_t seed);

    /// Adds `tone` starting `start` seconds into `buffer` of `channels` (1 or 2) interleaved
    /// channels. Past the end, the note wraps to the beginning when `wrap` (seamless loops)
    /// and is cut off otherwise.
    void Add(std::vector<float>& buffer, int channels, double start, const ToneDef& tone,
             bool wrap);

    /// Frequency of MIDI note `note` (69 = A4 = 440 Hz), Hz.
    static float MidiToHz(float note);
    /// Scales `buffer` so its largest sample is `peak` (nothing for a silent buffer).
    static void Normalize(std::vector<float>& buffer, float peak);

    int sampleRate() const { return sampleRate_; }
    /// Distinct notes computed so far.
    std::size_t renderedNotes() const { return cache_.size(); }

  private:
    using Key = std::tuple<int, float, float, float, float, float, float, float, float, float,
                           float, float, float>;
    const std::vector<float>& Render(const ToneDef& tone);
    float NextNoise();

    int sampleRate_;
    std::uint32_t noise_;
    std::map<Key, std::vector<float>> cache_;
};

}  // namespace sw
