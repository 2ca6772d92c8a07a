#pragma once

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"

namespace sw::game {

/// A persistent player of the audio sources buttons and events hand it. The first one made
/// lives for the whole run; a copy made by reloading its scene removes itself.
class SoundManager : public Component {
  public:
    static SoundManager* myScript;
    static bool Is_Created;

    Ref<AudioSource> Sound_Menu;
    Ref<AudioSource> Sound_Button;
    Ref<AudioSource> Sound_LC;
    Ref<AudioSource> Sound_LF;
    Ref<AudioSource> Sound_InGameBG;
    Ref<AudioSource> Sound_LS;
    Ref<AudioSource> Sound_Garage;

    /// Plays `_AudioSource` unless it is already playing (it is not restarted).
    void PlaySound(AudioSource* _AudioSource);
    void StopSound(AudioSource* _AudioSource);
    /// Stops its seven sources.
    void StopAll();

    /// For buttons wired in data: the source field named `field` ("Sound_Button").
    void PlaySoundNamed(const std::string& field);
    void StopSoundNamed(const std::string& field);

    void OnCreate() override;
    void OnDestroy() override;

  private:
    AudioSource* SourceNamed(const std::string& field) const;

    bool original_ = false;
};

}  // namespace sw::game
