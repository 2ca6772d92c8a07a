/*
 * Stores levels in decibels and turns them into linear gains when GroupGain is called. The group's
 * parameter is looked up by name on each call, so a SetFloat counts from the next call on.
 * ExposeParameter must come before an AddGroup that names the parameter, or AddGroup throws.
 * Player volumes are separate factors multiplied on top, while the global volume is only kept here
 * and is not part of GroupGain.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {

AudioMixer& AudioMixer::For(Engine& engine) {
    return *Shared(engine);
}

std::shared_ptr<AudioMixer> AudioMixer::Shared(Engine& engine) {
    // The service lookup yields a plain pointer; shared_from_this joins the ownership that
    // make_shared began, where a new shared_ptr from that pointer would start a second count.
    if (AudioMixer* existing = engine.Service<AudioMixer>()) return existing->shared_from_this();
    auto mixer = std::make_shared<AudioMixer>();
    engine.SetService<AudioMixer>(mixer);
    return mixer;
}

float AudioMixer::DbToGain(float db) {
    // The negated comparison also catches NaN, which becomes silence. Above the floor, 20 dB gives
    // 10^(20 / 20) = 10.
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    // Zero, negative and NaN gains stop here, before the logarithm. A gain of 0.1 gives 20 × -1 =
    // -20 dB.
    if (!(gain > 0.0f)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(gain));
}

void AudioMixer::ExposeParameter(const std::string& name, float db) {
    if (FindParameter(name)) return;
    parameters_.push_back({name, std::clamp(db, kSilentDb, kMaxDb)});
}

bool AudioMixer::HasParameter(const std::string& name) const {
    return FindParameter(name) != nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const MixerParameter& p) { return p.name == name; });
    if (it == parameters_.end()) {
        Log::Warning("audio mixer: no exposed parameter \"" + name + "\"");
        return false;
    }
    // std::clamp would let NaN through, since comparisons with it are false, so it is refused
    // first and the old level stays.
    if (std::isnan(db)) {
        Log::Warning("audio mixer: parameter \"" + name + "\" set to a value that is not a number");
        return false;
    }
    it->db = std::clamp(db, kSilentDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    const MixerParameter* p = FindParameter(name);
    if (!p) return false;
    db = p->db;
    return true;
}

void AudioMixer::AddGroup(const std::string& group, const std::string& parameter) {
    if (group.empty()) throw std::invalid_argument("audio mixer: a group needs a name");
    if (!parameter.empty() && !FindParameter(parameter)) {
        throw std::invalid_argument("audio mixer: group \"" + group +
                                    "\" routed to unknown parameter \"" + parameter + "\"");
    }
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [&](const MixerGroup& g) { return g.name == group; });
    // A known group is rerouted in place, which keeps group names unique.
    if (it != groups_.end()) {
        it->parameter = parameter;
        return;
    }
    groups_.push_back({group, parameter});
}

bool AudioMixer::HasGroup(const std::string& group) const {
    return FindGroup(group) != nullptr;
}

float AudioMixer::GroupGain(const std::string& group) const {
    const auto player = [this](const std::string& name) {
        auto it = playerVolumes_.find(name);
        return it == playerVolumes_.end() ? 1.0f : it->second;
    };
    // The "" entry applies to everything: 0.5 there and 0.8 for the group make a trim of 0.4. The
    // unnamed group must not count that entry twice.
    const float trim = player("") * (group.empty() ? 1.0f : player(group));
    if (group.empty()) return trim;
    const MixerGroup* g = FindGroup(group);
    if (!g) {
        // insert tells whether the name is new, so repeated calls do not fill the log.
        if (reportedGroups_.insert(group).second)
            Log::Warning("audio mixer: no output group \"" + group + "\"; it plays at full level");
        return trim;
    }
    if (g->parameter.empty()) return trim;
    const MixerParameter* p = FindParameter(g->parameter);
    // A parameter at -20 dB with a trim of 0.5 gives 0.1 × 0.5 = 0.05.
    return (p ? DbToGain(p->db) : 1.0f) * trim;
}

void AudioMixer::SetPlayerVolume(const std::string& group, float gain) {
    // NaN is stored as silence, because clamping would keep it and it would spread through
    // GroupGain's products.
    playerVolumes_[group] = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

void AudioMixer::SetGlobalVolume(float volume) {
    globalVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

Json AudioMixer::Describe() const {
    Json out = Json::object();
    out["globalVolume"] = globalVolume_;
    Json params = Json::object();
    for (const auto& p : parameters_) params[p.name] = p.db;
    out["parameters"] = params;
    Json groups = Json::object();
    for (const auto& g : groups_) groups[g.name] = g.parameter;
    out["groups"] = groups;
    return out;
}

// The result points into the vector, so it must be used before another parameter is added.
const MixerParameter* AudioMixer::FindParameter(const std::string& name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const MixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

}  // namespace sw
