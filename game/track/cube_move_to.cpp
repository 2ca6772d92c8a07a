/*
 * Shows its object and starts a short slide in local space when Move is called, either directly,
 * as CubeTriggerAction does, or by its registered message name.
 */
#include "game/track/cube_move_to.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(CubeMoveTo) {
    t.Field("TargetPos", &CubeMoveTo::TargetPos).Field("AnimationType", &CubeMoveTo::AnimationType);
    RegisterMessage("Move", &CubeMoveTo::Move);
}

void CubeMoveTo::Move() {
    // Activated first, so the slide starts on an object that is already switched on.
    gameObject().SetActive(true);
    TweenEngine::For(engine()).MoveTo(
        gameObject(),
        {.xyz = TargetPos, .time = kTime, .delay = 0.0f, .ease = AnimationType, .local = true});
}

}  // namespace sw::game
