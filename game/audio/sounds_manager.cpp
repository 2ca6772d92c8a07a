/*
 * Plays sounds held on separate game objects and controls their loudness with linear volume fades.
 * A Sounds value or name is resolved to its object by ObjectFor, PlaySound picks the volume and
 * timing for that kind of sound, and PlayWithFade starts the fade and the source. fades_ holds at
 * most one fade per object, and every volume change here first cancels the earlier one. The
 * manager survives scene loads.
 */
#include "game/audio/sounds_manager.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {
namespace {

// Gives null for a null object without logging, since an unassigned field is allowed, but warns
// when an object exists and lacks an AudioSource. A non-null result therefore also proves the
// object pointer can be dereferenced, which the callers rely on.
AudioSource* SourceOf(GameObject* object) {
    if (!object) return nullptr;
    AudioSource* source = object->GetComponent<AudioSource>();
    if (!source) Log::Warning("SoundsManager: \"" + object->name() + "\" has no audio source");
    return source;
}

}  // namespace

SoundsManager* SoundsManager::myScript = nullptr;

SW_REGISTER_COMPONENT(SoundsManager) {
    t.Field("Sound_MenuBG", &SoundsManager::Sound_MenuBG)
        .Field("Sound_BtnAct", &SoundsManager::Sound_BtnAct)
        .Field("Sound_UpgradeBG", &SoundsManager::Sound_UpgradeBG)
        .Field("Sound_PlayAreaBG", &SoundsManager::Sound_PlayAreaBG)
        .Field("Sound_LC", &SoundsManager::Sound_LC)
        .Field("Sound_LF", &SoundsManager::Sound_LF)
        .Field("Sound_Punch1", &SoundsManager::Sound_Punch1)
        .Field("Sound_Punch2", &SoundsManager::Sound_Punch2)
        .Field("Sound_Kick1", &SoundsManager::Sound_Kick1)
        .Field("Sound_Kick2", &SoundsManager::Sound_Kick2)
        .Field("Sound_SpecailPunch", &SoundsManager::Sound_SpecailPunch)
        .Field("Sound_PlayerDie", &SoundsManager::Sound_PlayerDie)
        .Field("Sound_PlayBG1", &SoundsManager::Sound_PlayBG1)
        .Field("Sound_PlayBG2", &SoundsManager::Sound_PlayBG2)
        .Field("Sound_PlayBG3", &SoundsManager::Sound_PlayBG3)
        .Field("Sound_PlayBG4", &SoundsManager::Sound_PlayBG4)
        .Field("Sound_PlayBG5", &SoundsManager::Sound_PlayBG5)
        .Field("Sound_PlayBG6", &SoundsManager::Sound_PlayBG6);
    // The message takes a name and goes to PlaySoundNamed, because PlaySound itself is overloaded
    // and takes enum values or objects.
    RegisterMessage("PlaySound", &SoundsManager::PlaySoundNamed);
    RegisterMessage("StopAllSounds", &SoundsManager::StopAllSounds);
}

void SoundsManager::OnCreate() {
    engine().DontDestroyOnLoad(&gameObject());
    // The most recently created manager becomes myScript; OnDestroy clears it only if it still
    // points to the one being destroyed.
    myScript = this;
}

void SoundsManager::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

// The overloads are told apart by argument count and type: the four-argument call below sets
// volume and delay, while the two-argument one takes the defaults of full volume over one second.
void SoundsManager::PlaySound(Sounds _sound, bool _isloop) {
    GameObject* object = ObjectFor(_sound);
    switch (_sound) {
        case Sounds::MenuBG:
        case Sounds::UpgradeBG:
            // The music comes in after a second, under whatever the screen opens with.
            PlaySound(object, 0.65f, 1.0f, _isloop);
            break;
        case Sounds::BtnAct:
        case Sounds::LC:
        case Sounds::LF:
        case Sounds::PlayAreaBG:
            PlaySound(object, _isloop);
            break;
        case Sounds::Punch1:
        case Sounds::Punch2:
        case Sounds::Kick1:
        case Sounds::Kick2:
        case Sounds::PlayerDie:
        case Sounds::SpecialPunch:
            // Hits must be heard at once, so the fade to 0.4 has no length and no delay.
            PlayWithFade(object, 0.4f, 0.0f, 0.0f, _isloop);
            break;
        case Sounds::PlayBG1:
        case Sounds::PlayBG2:
        case Sounds::PlayBG3:
        case Sounds::PlayBG4:
        case Sounds::PlayBG5:
        case Sounds::PlayBG6:
            // These loops use the same instant change but a far lower level, 0.05 against 0.65 for
            // the menu music.
            PlayWithFade(object, 0.05f, 0.0f, 0.0f, _isloop);
            break;
        // ObjectFor gave null for None, and nothing is played.
        case Sounds::None:
            break;
    }
}

void SoundsManager::PlaySound(GameObject* _SoundSource, bool _isloop) {
    PlayWithFade(_SoundSource, 1.0f, 1.0f, 0.0f, _isloop);
}

// Sets the volume directly instead of fading to it.
void SoundsManager::PlaySound(GameObject* _SoundSource, float _vol, bool _isloop) {
    AudioSource* source = SourceOf(_SoundSource);
    if (!source) return;
    // A fade still running from an earlier call would pull the volume away again.
    CancelFade(*_SoundSource);
    source->volume = _vol;
    source->Play();
    source->loop = _isloop;
}

// The fade takes half a second once the delay has passed. With 0.65 and a delay of 1, the volume
// reaches 0.65 about 1.5 seconds after the call.
void SoundsManager::PlaySound(GameObject* _SoundSource, float _vol, float _delay, bool _isloop) {
    PlayWithFade(_SoundSource, _vol, 0.5f, _delay, _isloop);
}

// Fades to zero over one second from the current volume. The source's own Stop() isn't called, so
// it keeps running silently, and a later faded play rises from the volume reached by then.
void SoundsManager::StopSound(GameObject* _SoundSource) {
    AudioSource* source = SourceOf(_SoundSource);
    if (!source) return;
    Fade(*_SoundSource, *source, 0.0f, 1.0f, 0.0f);
}

void SoundsManager::StopAllSounds() {
    // The punch, kick, special punch and player die objects aren't listed, so those short effects
    // ring out. Unassigned fields are skipped by the null check in SourceOf.
    for (const Ref<GameObject>* object :
         {&Sound_MenuBG, &Sound_UpgradeBG, &Sound_BtnAct, &Sound_LC, &Sound_LF, &Sound_PlayAreaBG,
          &Sound_PlayBG1, &Sound_PlayBG2, &Sound_PlayBG3, &Sound_PlayBG4, &Sound_PlayBG5,
          &Sound_PlayBG6}) {
        StopSound(object->Get());
    }
}

// Named sounds are started without looping. "None" is a valid name, so it plays nothing and logs
// nothing.
void SoundsManager::PlaySoundNamed(const std::string& name) {
    const auto sound = SoundsFromName(name);
    if (!sound) {
        Log::Warning("SoundsManager: no sound named \"" + name + "\"");
        return;
    }
    PlaySound(*sound, false);
}

void SoundsManager::PlayWithFade(GameObject* object, float to, float seconds, float delay,
                                 bool loop) {
    AudioSource* source = SourceOf(object);
    if (!source) return;
    // The fade is set up first, so it takes its starting volume before playback begins. Play()
    // isn't delayed: the delay holds back only the volume change.
    Fade(*object, *source, to, seconds, delay);
    source->Play();
    source->loop = loop;
}

void SoundsManager::Fade(GameObject& object, AudioSource& source, float to, float seconds,
                         float delay) {
    // The newest request decides the volume: an older fade left running (a delayed fade-in
    // after a stop, say) would otherwise bring back a sound that was just faded out.
    CancelFade(object);
    // The tween can outlive the source, so the callback captures a Ref and looks the source up on
    // each update instead of keeping the raw pointer.
    Ref<AudioSource> target(&source);
    // The start value is the volume at the time of this call, so a fade that interrupts another
    // continues from the level reached. For example, a stop issued at 0.3 runs from 0.3 to 0.
    fades_[object.serial()] = TweenEngine::For(engine()).Value(
        object, FloatTweenDef{.from = source.volume,
                              .to = to,
                              .onUpdate =
                                  [target](float v) {
                                      if (AudioSource* s = target.Get()) s->volume = v;
                                  },
                              .time = seconds,
                              .delay = delay,
                              .ease = Ease::Linear});
}

// Doing nothing when there is no entry lets callers cancel without checking. Entries aren't
// removed when a fade ends by itself, so Stop() may receive the handle of a finished one.
void SoundsManager::CancelFade(const GameObject& object) {
    auto it = fades_.find(object.serial());
    if (it == fades_.end()) return;
    TweenEngine::For(engine()).Stop(it->second);
    fades_.erase(it);
}

// Gives null for None and for an unassigned field. There is no default case, so compilers that
// check enum switches can point out a new enumerator that isn't handled here.
GameObject* SoundsManager::ObjectFor(Sounds sound) const {
    switch (sound) {
        case Sounds::MenuBG:
            return Sound_MenuBG.Get();
        case Sounds::UpgradeBG:
            return Sound_UpgradeBG.Get();
        case Sounds::BtnAct:
            return Sound_BtnAct.Get();
        case Sounds::LC:
            return Sound_LC.Get();
        case Sounds::LF:
            return Sound_LF.Get();
        case Sounds::PlayAreaBG:
            return Sound_PlayAreaBG.Get();
        case Sounds::Punch1:
            return Sound_Punch1.Get();
        case Sounds::Punch2:
            return Sound_Punch2.Get();
        case Sounds::Kick1:
            return Sound_Kick1.Get();
        case Sounds::Kick2:
            return Sound_Kick2.Get();
        case Sounds::PlayerDie:
            return Sound_PlayerDie.Get();
        case Sounds::SpecialPunch:
            return Sound_SpecailPunch.Get();
        case Sounds::PlayBG1:
            return Sound_PlayBG1.Get();
        case Sounds::PlayBG2:
            return Sound_PlayBG2.Get();
        case Sounds::PlayBG3:
            return Sound_PlayBG3.Get();
        case Sounds::PlayBG4:
            return Sound_PlayBG4.Get();
        case Sounds::PlayBG5:
            return Sound_PlayBG5.Get();
        case Sounds::PlayBG6:
            return Sound_PlayBG6.Get();
        case Sounds::None:
            return nullptr;
    }
    // Reached only by a number outside the enumerators, which is possible because scene data
    // stores sounds as numbers.
    return nullptr;
}

}  // namespace sw::game
