#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/audio/sounds.hpp"
#include "platform/core/component.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw {
class AudioSource;
}

namespace sw::game {

/// A persistent player of the `Sounds` enumeration: each sound is a scene object with an
/// audio source, started with a fixed volume or a linear volume fade. Any sound object may
/// be unassigned; it is then skipped.
class SoundsManager : public Component {
  public:
    static SoundsManager* myScript;

    Ref<GameObject> Sound_MenuBG;
    Ref<GameObject> Sound_BtnAct;
    Ref<GameObject> Sound_UpgradeBG;
    Ref<GameObject> Sound_PlayAreaBG;
    Ref<GameObject> Sound_LC;
    Ref<GameObject> Sound_LF;
    Ref<GameObject> Sound_Punch1;
    Ref<GameObject> Sound_Punch2;
    Ref<GameObject> Sound_Kick1;
    Ref<GameObject> Sound_Kick2;
    Ref<GameObject> Sound_SpecailPunch;
    Ref<GameObject> Sound_PlayerDie;
    Ref<GameObject> Sound_PlayBG1;
    Ref<GameObject> Sound_PlayBG2;
    Ref<GameObject> Sound_PlayBG3;
    Ref<GameObject> Sound_PlayBG4;
    Ref<GameObject> Sound_PlayBG5;
    Ref<GameObject> Sound_PlayBG6;

    /// Plays `_sound` by its rule (music fades in late, effects at fixed volumes).
    void PlaySound(Sounds _sound, bool _isloop);
    /// Plays the object's source, fading to 1 over 1 s.
    void PlaySound(GameObject* _SoundSource, bool _isloop);
    /// Plays the object's source at volume `_vol` (0..1) at once.
    void PlaySound(GameObject* _SoundSource, float _vol, bool _isloop);
    /// Plays the object's source, fading to `_vol` over 0.5 s after `_delay` seconds.
    void PlaySound(GameObject* _SoundSource, float _vol, float _delay, bool _isloop);
    /// Fades the object's source to 0 over 1 s; it keeps playing, silent.
    void StopSound(GameObject* _SoundSource);
    /// Fades out the music and interface sounds; the short hit effects are left alone.
    void StopAllSounds();

    /// For buttons wired in data: plays the sound named `name` ("BtnAct") once.
    void PlaySoundNamed(const std::string& name);

    void OnCreate() override;
    void OnDestroy() override;

  private:
    GameObject* ObjectFor(Sounds sound) const;
    /// Starts a linear fade of the object's source from its current volume.
    void Fade(GameObject& object, AudioSource& source, float to, float seconds, float delay);
    void CancelFade(const GameObject& object);
    void PlayWithFade(GameObject* object, float to, float seconds, float delay, bool loop);

    std::map<std::uint64_t, TweenId> fades_;  // by sound object serial
};

}  // namespace sw::game
