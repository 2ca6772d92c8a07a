#include "game/audio/menu_audio_manager.hpp"

#include "game/audio/game_audio_assets.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(MenuAudioManager) {
    t.Field("TotalGameAudioController", &MenuAudioManager::TotalGameAudioController)
        .Field("onSprite", &MenuAudioManager::onSprite)
        .Field("offSprite", &MenuAudioManager::offSprite)
        .Field("commonOn", &MenuAudioManager::commonOn)
        .Field("commonOff", &MenuAudioManager::commonOff)
        .Field("SoundOnImage", &MenuAudioManager::SoundOnImage)
        .Field("soundOffImage", &MenuAudioManager::soundOffImage)
        .Field("musicOnImage", &MenuAudioManager::musicOnImage)
        .Field("musicoffImage", &MenuAudioManager::musicoffImage);
    RegisterMessage("SoundsOn", &MenuAudioManager::SoundsOn);
    RegisterMessage("SoundsOff", &MenuAudioManager::SoundsOff);
    RegisterMessage("MusicOn", &MenuAudioManager::MusicOn);
    RegisterMessage("MusicOff", &MenuAudioManager::MusicOff);
}

void MenuAudioManager::OnCreate() {
    GameAudioAssets::Register(engine());
    // The game has one mixer; a menu built without scene data uses it too.
    if (!TotalGameAudioController) TotalGameAudioController = GameAudioAssets::Mixer(engine());
}

void MenuAudioManager::OnStart() {
    // Only "SoundOn" and "MusicOn" are on; both spellings of off ("SoundsOff" from this
    // menu, "SoundOff" from the gameplay toggle) fall through to off.
    ApplySounds(StaticVariables::_Soundss() == "SoundOn");
    ApplyMusic(StaticVariables::_Musicc() == "MusicOn");
}

void MenuAudioManager::SoundsOn() {
    ApplySounds(true);
    StaticVariables::_Soundss("SoundOn");
}

void MenuAudioManager::SoundsOff() {
    ApplySounds(false);
    StaticVariables::_Soundss("SoundsOff");
}

void MenuAudioManager::MusicOn() {
    ApplyMusic(true);
    StaticVariables::_Musicc("MusicOn");
}

void MenuAudioManager::MusicOff() {
    ApplyMusic(false);
    StaticVariables::_Musicc("MusicOff");
}

void MenuAudioManager::ApplySounds(bool on) {
    const float db = on ? 0.0f : AudioMixer::kSilentDb;
    TotalGameAudioController->SetFloat("Sounds", db);
    TotalGameAudioController->SetFloat("CarSounds", db);
    ShowPair(SoundOnImage.Get(), soundOffImage.Get(), on);
}

void MenuAudioManager::ApplyMusic(bool on) {
    TotalGameAudioController->SetFloat("Music", on ? 0.0f : AudioMixer::kSilentDb);
    ShowPair(musicOnImage.Get(), musicoffImage.Get(), on);
}

// The lit picture goes on the button of the chosen state; the other button shows the
// plain one.
void MenuAudioManager::ShowPair(Image* onImage, Image* offImage, bool on) const {
    if (onImage) onImage->sprite = on ? onSprite : commonOn;
    if (offImage) offImage->sprite = on ? commonOff : offSprite;
}

}  // namespace sw::game
