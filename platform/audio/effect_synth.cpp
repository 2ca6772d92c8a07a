/*
 * Turns a list of timed notes into a mono clip. Render checks the definition and works out the
 * frame count at once, then hands the clip a function that calls RenderLayers when the samples are
 * needed. Sequence builds the layers for a run of notes, which a caller can put into an EffectDef.
 */
#include "platform/audio/effect_synth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_clip.hpp"

namespace sw {
namespace {

std::vector<float> RenderLayers(const EffectDef& def, std::size_t frames) {
    std::vector<float> buf(frames, 0.0f);
    ToneSynth synth(def.sampleRate, def.seed * 2246822519u + 7u);
    for (const auto& layer : def.layers) synth.Add(buf, 1, layer.start, layer.tone, def.loop);
    ToneSynth::Normalize(buf, def.peak);
    // A clip that stops should end at rest, or the last sample clicks.
    if (!def.loop) {
        // The fade lasts 5 ms, or the whole clip if that is shorter: 110 samples at 22050 Hz, with
        // the very last one multiplied by 0.
        const std::size_t fade = std::min<std::size_t>(frames, def.sampleRate / 200);
        for (std::size_t i = 0; i < fade; ++i)
            buf[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return buf;
}

}  // namespace

std::shared_ptr<AudioClip> EffectSynth::Render(std::string name, const EffectDef& def) {
    if (def.layers.empty()) throw std::invalid_argument("effect \"" + name + "\": has no layers");
    if (def.sampleRate <= 0) {
        throw std::invalid_argument("effect \"" + name + "\": sample rate must be positive, got " +
                                    std::to_string(def.sampleRate));
    }
    double length = def.length;
    if (length <= 0.0) {
        // The longest reach wins, not the last layer in the list: a note at 0.5 s held for 0.25 s
        // with a 0.25 s release gives 1 s, or 22050 frames at 22050 Hz.
        for (const auto& layer : def.layers) {
            length =
                std::max(length, layer.start + layer.tone.duration + layer.tone.envelope.release);
        }
    }
    const auto frames = static_cast<std::size_t>(std::llround(length * def.sampleRate));
    if (frames == 0) throw std::invalid_argument("effect \"" + name + "\": has no length");

    // Checked and measured now; the notes are rendered when the samples are first read.
    return AudioClip::Deferred(std::move(name), 1, def.sampleRate,
                               static_cast<std::int64_t>(frames),
                               [def, frames] { return RenderLayers(def, frames); });
}

std::vector<EffectLayer> EffectSynth::Sequence(const ToneDef& voice,
                                               const std::vector<int>& midiNotes, double start,
                                               double step, float hold, float lastHold) {
    std::vector<EffectLayer> layers;
    layers.reserve(midiNotes.size());
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        EffectLayer layer{start + step * static_cast<double>(i), voice};
        layer.tone.frequency = ToneSynth::MidiToHz(static_cast<float>(midiNotes[i]));
        // A single note counts as the last one and gets lastHold.
        layer.tone.duration = i + 1 == midiNotes.size() ? lastHold : hold;
        layers.push_back(layer);
    }
    return layers;
}

}  // namespace sw
