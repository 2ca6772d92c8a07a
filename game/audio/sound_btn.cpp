/*
 * Keeps one on/off state under a configurable preference key and shows it on a button, a label and
 * two pictures. Is_Sound is the working copy: OnCreate loads it from the store, SoundBtnAct flips
 * and saves it, and CheckSound turns it into visuals and the mixer's global volume. Both paths end
 * in CheckSound, so screen and output change together.
 */
#include "game/audio/sound_btn.hpp"

#include "game/state/static_variables.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

SoundBtn* SoundBtn::myScript = nullptr;

SW_REGISTER_COMPONENT(SoundBtn) {
    t.Field("Btn_Sound", &SoundBtn::Btn_Sound)
        .Field("Text_Sound", &SoundBtn::Text_Sound)
        .Field("ImgSound_On", &SoundBtn::ImgSound_On)
        .Field("ImgSound_Off", &SoundBtn::ImgSound_Off)
        .Field("BtnTex_On", &SoundBtn::BtnTex_On)
        .Field("BtnTex_Off", &SoundBtn::BtnTex_Off)
        .Field("SoundString", &SoundBtn::SoundString)
        .Field("Is_Sound", &SoundBtn::Is_Sound);
    RegisterMessage("SoundBtnAct", &SoundBtn::SoundBtnAct);
    RegisterMessage("CheckSound", &SoundBtn::CheckSound);
}

void SoundBtn::OnCreate() {
    myScript = this;
    PrefStore& store = StaticVariables::Store();
    // The first run writes the default, so the read below finds a value. That read also replaces
    // whatever Is_Sound the scene data supplied.
    if (!store.HasKey(SoundString)) store.SetString(SoundString, "On");
    Is_Sound = store.GetString(SoundString);
    CheckSound();
}

void SoundBtn::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void SoundBtn::SoundBtnAct() {
    // Is_Sound must change before CheckSound, which takes no argument and reads the field.
    Is_Sound = Is_Sound == "On" ? "Off" : "On";
    StaticVariables::Store().SetString(SoundString, Is_Sound);
    CheckSound();
}

// Only exactly "Off" mutes; every other value goes on to the on branch. It stores nothing, so
// calling it again just reapplies the current state.
void SoundBtn::CheckSound() {
    Image* buttonImage = Btn_Sound ? Btn_Sound->GetComponent<Image>() : nullptr;
    Text* label = Text_Sound.Get();
    if (Is_Sound == "Off") {
        if (buttonImage) buttonImage->sprite = BtnTex_Off;
        if (label) {
            label->text = "Sound Off";
            label->alpha(0.7f);
        }
        ShowImages(false);
        // This is the global volume, not a mixer group level, so the group settings keep their own
        // values while muted.
        AudioMixer::For(engine()).SetGlobalVolume(0.0f);
        return;
    }
    if (label) {
        label->text = "Sound On";
        label->alpha(1.0f);
    }
    // The images follow the state whether or not there is a label, as they do for off.
    ShowImages(true);
    if (buttonImage) buttonImage->sprite = BtnTex_On;
    AudioMixer::For(engine()).SetGlobalVolume(1.0f);
}

// Either picture may be missing; each one present is switched on its own.
void SoundBtn::ShowImages(bool on) const {
    if (Image* image = ImgSound_On.Get()) image->enabled(on);
    if (Image* image = ImgSound_Off.Get()) image->enabled(!on);
}

}  // namespace sw::game
