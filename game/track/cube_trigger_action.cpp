/*
 * When the player enters, fires up to three independent reactions: a slide through CubeMoveTo, the
 * activation of an object, and a turn through ObjectRotateTo. An empty reference is skipped
 * without holding up the others.
 */
#include "game/track/cube_trigger_action.hpp"

#include "game/track/cube_move_to.hpp"
#include "game/track/object_rotate_to.hpp"
#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(CubeTriggerAction) {
    t.Field("TargetScript", &CubeTriggerAction::TargetScript)
        .Field("SetActiveTarget", &CubeTriggerAction::SetActiveTarget)
        .Field("TargetRotScript", &CubeTriggerAction::TargetRotScript);
}

void CubeTriggerAction::OnTriggerEnter(Collider& other) {
    // No flag records an earlier entry, so each new one by the player fires the reactions again.
    if (!PlayerTag::Is(other)) return;
    if (CubeMoveTo* cube = TargetScript.Get()) cube->Move();
    if (GameObject* target = SetActiveTarget.Get()) target->SetActive(true);
    if (ObjectRotateTo* rotator = TargetRotScript.Get()) rotator->Rotate();
}

}  // namespace sw::game
