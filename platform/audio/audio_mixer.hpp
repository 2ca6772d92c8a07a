#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

namespace sw {

class Engine;

/// One exposed volume parameter of the mixer, in dB.
struct MixerParameter {
    std::string name;
    float db = 0.0f;
};

/// An output group: sources name it, and it is attenuated by one exposed parameter
/// (none: unity).
struct MixerGroup {
    std::string name;
    std::string parameter;
};

/// The engine's mixer: named exposed volume parameters in decibels, the output groups routed
/// through them, and the global output volume applied after everything else. Levels stay
/// as set across scene loads; only the game's own start-up code decides what they are.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    /// The level that counts as silence; anything at or below it mixes to exactly 0.
    static constexpr float kSilentDb = -80.0f;
    /// The loudest a parameter may be set, dB.
    static constexpr float kMaxDb = 20.0f;

    /// What scene data calls this kind of resource in messages.
    static constexpr const char* kResourceKind = "audio mixer";

    /// The engine's mixer, made on first use.
    static AudioMixer& For(Engine& engine);
    /// The same mixer as a shared handle (for fields that name it as a resource).
    static std::shared_ptr<AudioMixer> Shared(Engine& engine);

    /// Linear gain of a level in dB: 0 dB → 1, −6.02 dB → 0.5, −80 dB or below → 0.
    static float DbToGain(float db);
    /// Level in dB of a linear gain; 1 → 0 dB, 0 or less → −80 dB.
    static float GainToDb(float gain);

    /// Adds exposed parameter `name` at `db` decibels (kept as it is when already there).
    void ExposeParameter(const std::string& name, float db = 0.0f);
    bool HasParameter(const std::string& name) const;
    /// Sets exposed parameter `name` to `db` decibels, clamped to −80..20 dB; false (with a
    /// warning naming it) when no such parameter is exposed or `db` is not a number.
    bool SetFloat(const std::string& name, float db);
    /// Reads exposed parameter `name` in dB into `db`; false (db untouched) when absent.
    bool GetFloat(const std::string& name, float& db) const;

    /// Adds output group `group`, attenuated by exposed parameter `parameter` ("" for none).
    /// Throws std::invalid_argument when `parameter` is not exposed.
    void AddGroup(const std::string& group, const std::string& parameter);
    bool HasGroup(const std::string& group) const;
    /// Linear gain of output group `group`: 1 for "" (straight to the output); an unknown
    /// group plays at unity and is reported once.
    float GroupGain(const std::string& group) const;

    /// The player's own volume on top of the game's levels, 0..1 (clamped): for output group
    /// `group`, or for everything with "". A desktop setting, apart from the game's switches.
    void SetPlayerVolume(const std::string& group, float gain);
    /// Global output volume, 0..1 (clamped); 0 silences everything whatever the groups say.
    void SetGlobalVolume(float volume);
    /// Global output volume, 0..1.
    float globalVolume() const { return globalVolume_; }

    const std::vector<MixerParameter>& parameters() const { return parameters_; }
    const std::vector<MixerGroup>& groups() const { return groups_; }
    /// The name scene data knows the mixer by ("" until it is given one).
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    /// Global volume, parameters (dB) and groups as JSON, for dumps.
    Json Describe() const;

  private:
    const MixerParameter* FindParameter(const std::string& name) const;
    const MixerGroup* FindGroup(const std::string& name) const;

    std::string name_;
    std::vector<MixerParameter> parameters_;
    std::vector<MixerGroup> groups_;
    float globalVolume_ = 1.0f;
    std::map<std::string, float> playerVolumes_;
    mutable std::set<std::string> reportedGroups_;
};

}  // namespace sw
