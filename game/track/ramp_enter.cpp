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
    // A body riding along takes on its parent's changes of velocity as measured from the
    // steps after it was parented; a ramp that set off in the same step would leave the
    // vehicle behind by its first speed, and fling it back when it stops.
    trigger.StartRoutine(StartWhenSettled(Ref<Component>(&trigger), Ref<Rigidbody>(&body)));
}

Routine RampEnter::StartWhenSettled(Ref<Component> trigger, Ref<Rigidbody> body) {
    for (int i = 0; i < kSettleSteps; ++i) co_await NextPhysicsStep();
    Component* owner = trigger.Get();
    Rigidbody* carried = body.Get();
    if (!owner || !carried || carried->transform().parent() != &owner->transform()) co_return;
    if (auto* animation = owner->gameObject().GetComponentInParent<MovementAnimation>())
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
