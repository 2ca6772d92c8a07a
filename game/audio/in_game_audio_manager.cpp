/*
 * Runs the gameplay scene's sound and music switches. The stored settings in StaticVariables are
 * the only record of what is on: starting the scene reads them into the mixer, and each toggle
 * press reads them again, applies the opposite and writes it back. ApplySounds and ApplyMusic do
 * the shared work of setting mixer levels and swapping the icon. OnCreate has to run before any of
 * these, because it fills in the mixer they use without a null check.
 */
#include "game/audio/in_game_audio_manager.hpp"

#include "game/audio/game_audio_assets.hpp"
#include "game/state/static_variables.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

InGameAudioManager* InGameAudioManager::instance = nullptr;

SW_REGISTER_COMPONENT(InGameAudioManager) {
    t.Field("TotalGameAudioController", &InGameAudioManager::TotalGameAudioController)
        .Field("MusicOnIcon", &InGameAudioManager::MusicOnIcon)
        .Field("MusicOffIcon", &InGameAudioManager::MusicOffIcon)
        .Field("SoundsOnIcon", &InGameAudioManager::SoundsOnIcon)
        .Field("SoundsOffIcon", &InGameAudioManager::SoundsOffIcon)
        .Field("SoundImage", &InGameAudioManager::SoundImage)
        .Field("musicImage", &InGameAudioManager::musicImage);
    // These strings are what buttons and events in data refer to, so a method can be renamed
    // freely but its message name can't.
    RegisterMessage("SoundsBtnClick", &InGameAudioManager::SoundsBtnClick);
    RegisterMessage("MusicBtnClick", &InGameAudioManager::MusicBtnClick);
    RegisterMessage("CarSounds", &InGameAudioManager::CarSounds);
}

void InGameAudioManager::OnCreate() {
    // Set on creation rather than at the start, so the HUD's own creation hooks find it.
    instance = this;
    GameAudioAssets::Register(engine());
    if (!TotalGameAudioController) TotalGameAudioController = GameAudioAssets::Mixer(engine());
}

void InGameAudioManager::OnStart() {
    ApplySounds(StaticVariables::_Soundss() == "SoundOn");
    ApplyMusic(StaticVariables::_Musicc() == "MusicOn");
}

// The check keeps a newer manager in place if it was created before this one is destroyed.
void InGameAudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Anything but exactly "SoundOn" counts as off, the menu's "SoundsOff" included, and
// pressing the toggle from off always stores the one on spelling.
void InGameAudioManager::SoundsBtnClick() {
    // For example, a stored "SoundsOff" takes the else branch and becomes "SoundOn"; the next
    // press then stores "SoundOff".
    if (StaticVariables::_Soundss() == "SoundOn") {
        ApplySounds(false);
        StaticVariables::_Soundss("SoundOff");
    } else {
        ApplySounds(true);
        StaticVariables::_Soundss("SoundOn");
    }
}

void InGameAudioManager::MusicBtnClick() {
    if (StaticVariables::_Musicc() == "MusicOn") {
        ApplyMusic(false);
        StaticVariables::_Musicc("MusicOff");
    } else {
        ApplyMusic(true);
        StaticVariables::_Musicc("MusicOn");
    }
}

void InGameAudioManager::CarSounds() {
    TotalGameAudioController->SetFloat("CarSounds", AudioMixer::kSilentDb);
}

// The vehicle group follows the sound setting along with the general one. 0 dB leaves a group's
// level unchanged, and a missing image skips only the icon.
void InGameAudioManager::ApplySounds(bool on) {
    const float db = on ? 0.0f : AudioMixer::kSilentDb;
    TotalGameAudioController->SetFloat("Sounds", db);
    TotalGameAudioController->SetFloat("CarSounds", db);
    if (Image* image = SoundImage.Get()) image->sprite = on ? SoundsOnIcon : SoundsOffIcon;
}

void InGameAudioManager::ApplyMusic(bool on) {
    TotalGameAudioController->SetFloat("Music", on ? 0.0f : AudioMixer::kSilentDb);
    if (Image* image = musicImage.Get()) image->sprite = on ? MusicOnIcon : MusicOffIcon;
}

}  // namespace sw::game
