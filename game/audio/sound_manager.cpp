/*
 * Plays and stops a fixed set of audio sources, reached either by pointer or by field name. The
 * first instance survives scene loads and becomes myScript; later ones see Is_Created and destroy
 * themselves. Messages from data arrive with a field name, which SourceNamed resolves before
 * handing over to the pointer versions, and those accept null.
 */
#include "game/audio/sound_manager.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SoundManager* SoundManager::myScript = nullptr;
bool SoundManager::Is_Created = false;

SW_REGISTER_COMPONENT(SoundManager) {
    t.Field("Sound_Menu", &SoundManager::Sound_Menu)
        .Field("Sound_Button", &SoundManager::Sound_Button)
        .Field("Sound_LC", &SoundManager::Sound_LC)
        .Field("Sound_LF", &SoundManager::Sound_LF)
        .Field("Sound_InGameBG", &SoundManager::Sound_InGameBG)
        .Field("Sound_LS", &SoundManager::Sound_LS)
        .Field("Sound_Garage", &SoundManager::Sound_Garage);
    // The messages that carry text go to the Named versions, since data can give a field's name
    // but not a pointer.
    RegisterMessage("PlaySound", &SoundManager::PlaySoundNamed);
    RegisterMessage("StopSound", &SoundManager::StopSoundNamed);
    RegisterMessage("StopAll", &SoundManager::StopAll);
}

void SoundManager::OnCreate() {
    // A copy returns before touching the statics, leaving original_ false, so its later OnDestroy
    // changes neither myScript nor Is_Created.
    if (Is_Created) {
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    myScript = this;
    Is_Created = true;
    original_ = true;
}

void SoundManager::OnDestroy() {
    if (myScript == this) myScript = nullptr;
    // Only the original clears the flag; otherwise, once it was gone (engine shutdown, a
    // test's fresh world), every later SoundManager would remove itself.
    if (original_) Is_Created = false;
}

void SoundManager::PlaySound(AudioSource* _AudioSource) {
    // A repeated press during playback is ignored, so the sound runs on from where it is.
    if (!_AudioSource || _AudioSource->isPlaying()) return;
    _AudioSource->Play();
}

void SoundManager::StopSound(AudioSource* _AudioSource) {
    if (_AudioSource) _AudioSource->Stop();
}

void SoundManager::StopAll() {
    // Holds pointers to the Ref members to avoid copying them. Unassigned ones give null, which
    // StopSound skips. A new source field has to be added here, in SourceNamed and in the
    // registration.
    for (const Ref<AudioSource>* source : {&Sound_Menu, &Sound_Button, &Sound_LC, &Sound_LF,
                                           &Sound_InGameBG, &Sound_LS, &Sound_Garage}) {
        StopSound(source->Get());
    }
}

void SoundManager::PlaySoundNamed(const std::string& field) {
    PlaySound(SourceNamed(field));
}

void SoundManager::StopSoundNamed(const std::string& field) {
    StopSound(SourceNamed(field));
}

// Matches the exact field name, case included. Null has two causes: an unknown name, which is
// logged, or a known field with no source assigned, which is silent.
AudioSource* SoundManager::SourceNamed(const std::string& field) const {
    const std::pair<const char*, const Ref<AudioSource>*> fields[] = {
        {"Sound_Menu", &Sound_Menu},
        {"Sound_Button", &Sound_Button},
        {"Sound_LC", &Sound_LC},
        {"Sound_LF", &Sound_LF},
        {"Sound_InGameBG", &Sound_InGameBG},
        {"Sound_LS", &Sound_LS},
        {"Sound_Garage", &Sound_Garage}};
    for (const auto& [name, source] : fields) {
        if (field == name) return source->Get();
    }
    Log::Warning("SoundManager: no audio source field \"" + field + "\"");
    return nullptr;
}

}  // namespace sw::game
