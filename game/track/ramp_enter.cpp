#include "game/track/ramp_enter.hpp"

#include "game/track/movement_animation.hpp"
#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(RampEnter) {
    t.Field("player", &RampEnter::player);
}

void RampEnter::Carry(Component& trigger, Rigidbody& body) {
    body.transform().SetParent(&trigger.transform(), true);
    // The body rides from the step the ramp sets off in: it keeps its pose and takes the
    // ramp's velocity at once, so the ramp need not wait for it.
    if (auto* animation = trigger.gameObject().GetComponentInParent<MovementAnimation>())
        animation->enabled(true);
}

void RampEnter::Release(Component& trigger, Rigidbody& body) {
    body.transform().SetParent(nullptr, true);
    if (auto* animation = trigger.gameObject().GetComponentInParent<MovementAnimation>())
        animation->enabled(false);
}

void RampEnter::OnTriggerEnter(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    Rigidbody* body = PlayerTag::BodyOf(other);
    if (!body) return;
    player = Ref<Rigidbody>(body);
    Carry(*this, *body);
}

void RampEnter::OnTriggerExit(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    if (Rigidbody* body = PlayerTag::BodyOf(other)) Release(*this, *body);
}

}  // namespace sw::game
