/*
 * Frees a list of held bodies when the player enters the trigger.
 */
#include "game/track/roller_drums_trigger.hpp"

#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(RollerDrumsTrigger) {
    t.Field("drums", &RollerDrumsTrigger::drums);
}

void RollerDrumsTrigger::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    for (const Ref<Rigidbody>& drum : drums) {
        // Entering again writes the same value, and nothing here makes a drum kinematic again.
        if (Rigidbody* body = drum.Get()) body->isKinematic = false;
    }
}

}  // namespace sw::game
