/*
 * Applies the stored mute choice, then keeps the first copy of this component alive across scenes
 * and hides its launch screen. In test mode that copy also starts a delayed routine that writes
 * the unlocks.
 */
#include "game/boot/splash_ad.hpp"

#include "game/menus/level_selection_handler.hpp"
#include "game/state/my_game_prefs.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/prefs/pref_store.hpp"


namespace sw::game {

SplashAd* SplashAd::instance = nullptr;

SW_REGISTER_COMPONENT(SplashAd) {
    t.Field("_launchScreen", &SplashAd::_launchScreen)
        .Field("testMode", &SplashAd::testMode)
        .Field("_rateUsLaunchDisplay", &SplashAd::_rateUsLaunchDisplay);
}

void SplashAd::OnCreate() {
    Is_Sound = engine().prefs().GetString("MYSOUNDS", "");
    // Only the exact text "Off" mutes. This runs before the duplicate check, so a second copy
    // applies the volume too.
    AudioMixer::For(engine()).SetGlobalVolume(Is_Sound == "Off" ? 0.0f : 1.0f);

    if (!instance) {
        instance = this;
        engine().DontDestroyOnLoad(&gameObject());
    } else {
        // Removes just this component, not its object; the early return keeps a duplicate from
        // starting a second test routine.
        engine().Destroy(this);
        return;
    }
    if (GameObject* launch = _launchScreen.Get()) launch->SetActive(false);
    if (testMode) StartRoutine(TestModeRoutine());
}

void SplashAd::OnDestroy() {
    // A duplicate going away must not clear the surviving copy's pointer.
    if (instance == this) instance = nullptr;
}

Routine SplashAd::TestModeRoutine() {
    co_await Seconds(5.0);
    for (int world = 1; world <= 5; ++world) {
        // The theme is chosen before the level count is passed; world 3 passes 30.
        StaticVariables::UnlockedTheme = StaticVariables::ThemeId(world);
        StaticVariables::_iUnlockedLevels(10 * world);
    }
    StaticVariables::_iUnlockedWorldsCount(4);
    // A menu already up shows the worlds just opened.
    if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance) levels->WorldSelection();
    engine().prefs().SetString(MyGamePrefs::UnlockedCars, "1111111111111");
}

void SplashAd::CloseClaimPannel() { StaticVariables::_onClaimButtonClick = false; }

}  // namespace sw::game
