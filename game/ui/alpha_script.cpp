/*
 * Starts a fade by adding a new AlphaTween to the target and handing it the arguments unchanged;
 * that driver then runs the fade and keeps its state, not this class.
 */
#include "game/ui/alpha_script.hpp"

#include "game/ui/alpha_tween.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

void AlphaScript::AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                           Ease EaseType, bool ObjActive) {
    if (!TweenObj) return;
    TweenObj->AddComponent<AlphaTween>()->ApplyAlphaTween(TweenObj, AlphaTo, TweenTime, DelayTime,
                                                          EaseType, ObjActive);
}

SW_REGISTER_COMPONENT(AlphaScript) {}

}  // namespace sw::game
