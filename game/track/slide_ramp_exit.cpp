/*
 * Narrows trigger exits down to the tagged player's rigidbody, remembers that body, and passes it
 * together with this component to RampEnter::Release, where the letting go happens.
 */
#include "game/track/slide_ramp_exit.hpp"

#include "game/track/player_tag.hpp"
#include "game/track/ramp_enter.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(SlideRampExit) {
    t.Field("player", &SlideRampExit::player);
}

void SlideRampExit::OnTriggerExit(Collider& other) {
    if (!PlayerTag::Is(other)) return;
    Rigidbody* body = PlayerTag::BodyOf(other);
    if (!body) return;
    player = Ref<Rigidbody>(body);
    RampEnter::Release(*this, *body);
}

}  // namespace sw::game
