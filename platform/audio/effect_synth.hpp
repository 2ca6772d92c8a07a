#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/tone_synth.hpp"

namespace sw {

class AudioClip;

/// One note of an effect and when it starts.
struct EffectLayer {
    double start = 0.0;  ///< seconds into the effect
    ToneDef tone{};
};

/// A short sound made of layered notes: clicks, hits, jingles, a looping hum.
struct EffectDef {
    std::vector<EffectLayer> layers;
    double length = 0.0;     ///< seconds; 0: until the last layer has faded
    bool loop = false;       ///< fold tails onto the start so the clip loops without a seam
    std::uint32_t seed = 1;  ///< fixes the noise
    int sampleRate = 22050;  ///< Hz
    float peak = 0.85f;      ///< the loudest sample after rendering
};

/// Renders effects into mono clips.
class EffectSynth {
  public:
    /// `def` as a mono clip named `name`, whose samples are rendered when first read. Throws
    /// std::invalid_argument naming the effect when it has no layers or no length.
    static std::shared_ptr<AudioClip> Render(std::string name, const EffectDef& def);
    /// The notes of `midiNotes` one after another, `step` seconds apart, each held for
    /// `hold` seconds (the last for `lastHold`), starting at `start`; for jingles.
    static std::vector<EffectLayer> Sequence(const ToneDef& voice,
                                             const std::vector<int>& midiNotes, double start,
                                             double step, float hold, float lastHold);
};

}  // namespace sw
