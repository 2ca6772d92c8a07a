/*
 * Exposes a target rotation and an ease as data fields, and answers the "Rotate" message by
 * handing one tween to the engine's TweenEngine.
 */
#include "game/track/object_rotate_to.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ObjectRotateTo) {
    t.Field("TargetRot", &ObjectRotateTo::TargetRot)
        .Field("AnimationType", &ObjectRotateTo::AnimationType);
    RegisterMessage("Rotate", &ObjectRotateTo::Rotate);
}

void ObjectRotateTo::Rotate() {
    // The target is absolute, so a repeated call aims at the same angles.
    TweenEngine::For(engine()).RotateTo(
        gameObject(),
        {.xyz = TargetRot, .time = kTime, .delay = 0.0f, .ease = AnimationType, .local = true});
}

}  // namespace sw::game
