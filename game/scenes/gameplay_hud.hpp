#pragma once

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

class BtnAct_AdsRelated;
class CoinsManger;
class InGameUIHandler;
class PopUpHandler;

/// What BuildGameplayHud made, for the world scene to wire further.
struct GameplayHud {
    InGameUIHandler* handler = nullptr;
    CoinsManger* coins = nullptr;
    BtnAct_AdsRelated* adButtons = nullptr;
};

/// Builds the gameplay HUD: the HUD controller, the coin counter and the ad-related
/// button actions under `parent`, and at the scene's root the controls canvas with the coin counter
/// and the pause and control-scheme buttons, the HUD canvas with the level-complete, double-coins,
/// level-fail, pause, revive and help pages and the reward pop-ups (each with its page tween and
/// its buttons wired to the HUD controller by name) and the loading overlay. Laid out on a
/// 1920 × 1080 reference: readouts anchored to the corners and top edge of the safe area,
/// pages centred, backdrops stretched over the screen of any shape.
GameplayHud BuildGameplayHud(Engine& engine, GameObject& parent);

/// Builds the pop-up handler of the gameplay scene under `parent`, with the offer to double a
/// finished level's reward (opened from the level-complete page) and its backdrop on a canvas
/// above the HUD's pages.
PopUpHandler* BuildGameplayPopUps(Engine& engine, GameObject& parent);

}  // namespace sw::game
