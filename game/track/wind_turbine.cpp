/*
 * Casts one ray forward on each physics step and pushes the player's body if the ray's first hit
 * belongs to it.
 */
#include "game/track/wind_turbine.hpp"

#include "game/track/player_tag.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(WindTurbine) {
    // Newtons per step; a push far past a vehicle's weight only flings it out of the world.
    t.Field("windForce", &WindTurbine::windForce, FieldLimits{-1.0e6, 1.0e6})
        .Field("rb", &WindTurbine::rb);
}

void WindTurbine::OnPhysicsStep() {
    PhysicsWorld* world = PhysicsWorld::Find(engine());
    if (!world) return;
    const glm::vec3 forward = transform().forward();
    RaycastHit found;
    if (!world->Raycast(transform().position(), forward, kReach, found)) return;
    // Stored before the player test, so hit may describe any collider while rb still names the
    // last body pushed.
    hit = found;
    const Collider* collider = hit.collider.Get();
    if (!collider || !PlayerTag::Is(*collider)) return;
    Rigidbody* body = PlayerTag::BodyOf(*collider);
    if (!body) return;
    rb = Ref<Rigidbody>(body);
    // Pushing at the hit point rather than the centre of mass can also turn the body.
    body->AddForceAtPosition(forward * windForce * 100.0f, hit.point);
}

}  // namespace sw::game
