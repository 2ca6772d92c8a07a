/*
 * Pushes the player's body from entry to exit, through a routine that shares `rb` and `on` with
 * the trigger callbacks.
 */
#include "game/track/roller_trigger.hpp"

#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(RollerTrigger) {
    t.Field("rb", &RollerTrigger::rb).Field("on", &RollerTrigger::on);
}

void RollerTrigger::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    rb = Ref<Rigidbody>(PlayerTag::BodyOf(other));
    // Must come before the routine starts: `Push` tests it first and would end at once on false.
    on = true;
    StartRoutine(Push());
}

void RollerTrigger::OnTriggerExit(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    on = false;
}

Routine RollerTrigger::Push() {
    while (on) {
        // The direction is read anew each frame, so the push follows the vehicle as it turns.
        if (Rigidbody* body = rb.Get()) body->AddForce(body->transform().forward() * kPush);
        co_await NextFrame();
    }
}

}  // namespace sw::game
