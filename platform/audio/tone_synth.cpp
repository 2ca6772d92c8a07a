/*
 * Turns note descriptions into samples and mixes them into a caller's buffer. Add asks Render for
 * the note; Render hands back a stored copy or runs oscillator or noise, low-pass, high-pass and
 * envelope in that order and stores the result, and Add applies gain and pan while summing. The
 * cache and the noise generator are shared between calls: noise advances only when a noise note is
 * computed for the first time, so the order in which new noise notes arrive decides their samples.
 * Normalize stands apart and rescales whatever buffer it is given.
 */
#include "platform/audio/tone_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sw {
namespace {

// Must stay a power of two: Sin01 wraps its index with kTableSize − 1 as a bit mask.
constexpr int kTableSize = 4096;

// One cycle of sine, with a guard point for the interpolation.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        // Runs one step past the cycle, so that index 4095 still has a right-hand neighbour to
        // interpolate towards.
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// Sine of a phase in cycles, for phases above −16 (FM offsets dip below zero). Masking an
// integer index instead of calling floor keeps this a handful of instructions.
inline float Sin01(const std::array<float, kTableSize + 1>& table, double phase) {
    // Adding 16 whole cycles leaves the sine unchanged but makes the value positive, so the cast
    // below rounds down. For phase −0.25, p is 15.75 × 4096 = 64512, the mask leaves 3072, and
    // table[3072] is the sine at three quarters of a cycle, −1.
    const double p = (phase + 16.0) * kTableSize;
    const auto whole = static_cast<std::int64_t>(p);
    const auto f = static_cast<float>(p - static_cast<double>(whole));
    const auto i = static_cast<std::size_t>(whole & (kTableSize - 1));
    const float a = table[i];
    return a + (table[i + 1] - a) * f;
}

// Smoothing factor of a one-pole filter with corner `hz` at `rate`.
float OnePole(float hz, int rate) {
    // The share of the distance to the input that the filter covers per sample: 1000 Hz at a rate
    // of 22050 gives 1 − e^−0.285, about 0.25.
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
}

}  // namespace

// A rate below 1 is raised to 1 because it is used as a divisor, and a zero seed is replaced
// because xorshift would stay at zero for good.
ToneSynth::ToneSynth(int sampleRate, std::uint32_t seed)
    : sampleRate_(std::max(1, sampleRate)), noise_(seed ? seed : 0x9E3779B9u) {}

float ToneSynth::MidiToHz(float note) {
    // Twelve semitones double the frequency: note 57 gives 440 × 2^−1 = 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void ToneSynth::Normalize(std::vector<float>& buffer, float peak) {
    float max = 0.0f;
    for (float s : buffer) max = std::max(max, std::fabs(s));
    // Silence has no largest sample to scale by; going on would divide by zero.
    if (max <= 0.0f) return;
    const float scale = peak / max;
    for (float& s : buffer) s *= scale;
}

float ToneSynth::NextNoise() {
    // xorshift32: the same sequence on every platform.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

namespace {

// Fills `out` with one oscillator shape; the shape is fixed per loop so the loop body has
// no branch on it. `inc` gives the phase step of sample i in cycles.
template <Wave W, class Step>
void Oscillate(std::vector<float>& out, Step&& inc, float fmIndex, float brightnessFactor) {
    // `inc` is called once per sample and in rising order. The gliding or vibrating step made in
    // Render needs this, since it carries state from call to call.
    const auto& table = SineTable();
    double phase = 0.0;
    // Modulation depth in cycles of phase: the default index 1.5 starts at 0.45, far within the 16
    // cycles Sin01 allows below zero.
    float brightness = fmIndex * 0.3f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = 0.0f;
        if constexpr (W == Wave::Sine) {
            s = Sin01(table, phase);
        } else if constexpr (W == Wave::Triangle) {
            // Runs from 1 at phase 0 to −1 at 0.5 and back, so it starts on its crest and needs
            // the attack ramp for a quiet beginning.
            s = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
        } else if constexpr (W == Wave::Square) {
            s = 0.8f * (Sin01(table, phase) + Sin01(table, 3 * phase) * (1.0f / 3.0f) +
                        Sin01(table, 5 * phase) * 0.2f);
        } else if constexpr (W == Wave::Saw) {
            s = 0.6f * (Sin01(table, phase) + Sin01(table, 2 * phase) * 0.5f +
                        Sin01(table, 3 * phase) * (1.0f / 3.0f) + Sin01(table, 4 * phase) * 0.25f);
        } else if constexpr (W == Wave::Organ) {
            s = 0.57f * (Sin01(table, phase) + 0.5f * Sin01(table, 2 * phase) +
                         0.25f * Sin01(table, 3 * phase));
        } else if constexpr (W == Wave::EPiano) {
            s = Sin01(table, phase + brightness * Sin01(table, phase));
            brightness *= brightnessFactor;
        } else if constexpr (W == Wave::Bell) {
            s = Sin01(table, phase + brightness * Sin01(table, 3.5 * phase));
            brightness *= brightnessFactor;
        }
        out[i] = s;
        phase += inc(i);
        if (phase >= 1.0) phase -= 1.0;  // a step is always under one cycle
    }
}

// Turns the runtime wave into a template argument once per note, not once per sample.
template <class Step>
void OscillateWave(Wave wave, std::vector<float>& out, Step&& inc, float fmIndex,
                   float brightnessFactor) {
    switch (wave) {
        case Wave::Sine:
            Oscillate<Wave::Sine>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::Triangle:
            Oscillate<Wave::Triangle>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::Square:
            Oscillate<Wave::Square>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::Saw:
            Oscillate<Wave::Saw>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::Organ:
            Oscillate<Wave::Organ>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::EPiano:
            Oscillate<Wave::EPiano>(out, inc, fmIndex, brightnessFactor);
            break;
        case Wave::Bell:
            Oscillate<Wave::Bell>(out, inc, fmIndex, brightnessFactor);
            break;
        // Leaves `out` as it is; Render fills noise itself and does not come here for it.
        case Wave::Noise:
            break;
    }
}

// Attack ramp, exponential decay to the sustain level, exponential release after the hold.
void ApplyEnvelope(std::vector<float>& out, const Envelope& env, std::size_t holdFrames, int rate) {
    // At least one frame but no more than the hold, so a note shorter than its attack gets a
    // steeper ramp. With no hold at all the level stays 0 and the release is silent too.
    const auto attackFrames =
        std::min(holdFrames, static_cast<std::size_t>(std::max(1.0f, env.attack * rate)));
    // After the decay time e^−5 of the fall is left, about 0.7 %: with sustain 0.7 the level then
    // stands near 0.702.
    const float decayFactor = std::exp(-5.0f / std::max(1.0f, env.decay * rate));
    const float releaseFactor = std::exp(-5.0f / std::max(1.0f, env.release * rate));
    float level = 0.0f;
    std::size_t i = 0;
    for (; i < attackFrames; ++i) {
        level = static_cast<float>(i) / static_cast<float>(attackFrames);
        out[i] *= level;
    }
    float over = 1.0f - env.sustain;  // the part of the level above sustain, decaying
    for (; i < holdFrames; ++i) {
        level = env.sustain + over;
        over *= decayFactor;
        out[i] *= level;
    }
    // Starts from the level the hold ended on, so there is no jump at the boundary.
    for (; i < out.size(); ++i) {
        level *= releaseFactor;
        out[i] *= level;
    }
}

}  // namespace

// Returns a reference into cache_; std::map does not move its nodes, so later insertions leave it
// valid. A repeated noise note gives back the same samples instead of drawing new ones.
const std::vector<float>& ToneSynth::Render(const ToneDef& tone) {
    const Envelope& env = tone.envelope;
    // A field that changes the samples has to be in the key, or two different notes would share
    // one entry.
    const Key key{static_cast<int>(tone.wave),
                  tone.frequency,
                  tone.endFrequency,
                  tone.duration,
                  env.attack,
                  env.decay,
                  env.sustain,
                  env.release,
                  tone.fmIndex,
                  tone.vibratoHz,
                  tone.vibratoDepth,
                  tone.lowpass,
                  tone.highpass};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    const double rate = sampleRate_;
    // Whole frames, rounded down, with negative times counted as 0: 0.25 s at 22050 Hz is 5512
    // frames.
    const auto holdFrames = static_cast<std::size_t>(std::max(0.0f, tone.duration) * rate);
    const auto releaseFrames = static_cast<std::size_t>(std::max(0.0f, env.release) * rate);
    std::vector<float> out(holdFrames + releaseFrames);

    if (tone.wave == Wave::Noise) {
        for (float& s : out) s = NextNoise();
    } else {
        // Brightness falls to e^−3, about 5 %, by the end of the duration and goes on falling in
        // the release.
        const float brightnessFactor =
            std::exp(-3.0f / std::max(1.0f, tone.duration * sampleRate_));
        // An equal ratio per frame makes the glide even in pitch: from 440 to 220 Hz over 5512
        // frames the factor is 0.5^(1/5512), which multiplies up to one half over the hold.
        const double glide = (tone.endFrequency > 0.0f && holdFrames > 0)
                                 ? std::pow(tone.endFrequency / tone.frequency, 1.0 / holdFrames)
                                 : 1.0;
        const double baseStep = tone.frequency / rate;
        if (glide == 1.0 && tone.vibratoHz <= 0.0f) {
            OscillateWave(
                tone.wave, out, [baseStep](std::size_t) { return baseStep; }, tone.fmIndex,
                brightnessFactor);
        } else {
            // The glide holds its end pitch through the release; vibrato wobbles around it.
            const auto& table = SineTable();
            // The slope of 2^(x/12) at zero times the depth: half a semitone swings the step by
            // about 2.9 % each way.
            const double vibratoScale = std::numbers::ln2 * tone.vibratoDepth / 12.0;
            const double vibratoStep = tone.vibratoHz / rate;
            double step = baseStep, vibratoPhase = 0.0;
            auto inc = [&, holdFrames](std::size_t i) {
                // Read before the glide is applied, so sample 0 plays at the start frequency.
                double s = step;
                if (i < holdFrames) step *= glide;
                if (vibratoStep > 0.0) {
                    // A few cents either way: the first-order term of 2^x is close enough.
                    s *= 1.0 + vibratoScale * Sin01(table, vibratoPhase);
                    vibratoPhase += vibratoStep;
                    if (vibratoPhase >= 1.0) vibratoPhase -= 1.0;
                }
                return s;
            };
            OscillateWave(tone.wave, out, inc, tone.fmIndex, brightnessFactor);
        }
    }

    // The filters run before the envelope, so the note still starts at exactly 0 after them.
    if (tone.lowpass > 0.0f) {
        const float a = OnePole(tone.lowpass, sampleRate_);
        float state = 0.0f;
        for (float& s : out) s = state += a * (s - state);
    }
    // Subtracting the smoothed signal leaves what lies above the corner; together with the
    // low-pass this leaves a band.
    if (tone.highpass > 0.0f) {
        const float a = OnePole(tone.highpass, sampleRate_);
        float state = 0.0f;
        for (float& s : out) {
            state += a * (s - state);
            s -= state;
        }
    }
    ApplyEnvelope(out, env, holdFrames, sampleRate_);
    return cache_.emplace(key, std::move(out)).first->second;
}

void ToneSynth::Add(std::vector<float>& buffer, int channels, double start, const ToneDef& tone,
                    bool wrap) {
    if (channels != 1 && channels != 2) return;
    const auto frames = static_cast<std::int64_t>(buffer.size() / channels);
    // Zero frames must leave here, because the `%` below divides by them.
    if (frames == 0 || tone.gain <= 0.0f) return;
    const std::vector<float>& note = Render(tone);
    // Constant-power pan.
    const float angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4;
    // At the centre the angle is π/4 and each side gets about 0.71 of the gain, so the squares add
    // up to gain². A mono buffer takes the whole gain.
    const float left = channels == 2 ? std::cos(angle) * tone.gain : tone.gain;
    const float right = std::sin(angle) * tone.gain;
    std::int64_t at = static_cast<std::int64_t>(std::llround(start * sampleRate_));
    if (!wrap && (at < 0 || at >= frames)) return;
    // `%` keeps the sign: a start 10 frames before 0 in a loop of 100 gives −10, then 90.
    at %= frames;
    if (at < 0) at += frames;
    for (float s : note) {
        // Wraps as often as needed, so a note longer than the loop is laid over itself.
        if (at >= frames) {
            if (!wrap) break;
            at = 0;
        }
        const auto base = static_cast<std::size_t>(at * channels);
        buffer[base] += s * left;
        if (channels == 2) buffer[base + 1] += s * right;
        ++at;
    }
}

}  // namespace sw
