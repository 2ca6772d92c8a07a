/*
 * Tracks how fast an obstacle moves and turns that speed into a push on a player vehicle that hits
 * it. A routine started in OnStart refreshes velMag frame by frame, and OnCollisionEnter uses the
 * latest value.
 */
#include "game/play/obstacle_collision.hpp"

#include <glm/geometric.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ObstacleCollision) {
    t.Field("forceToapplyWhenCollision", &ObstacleCollision::forceToapplyWhenCollision,
            FieldLimits{-1.0e7, 1.0e7});
}

void ObstacleCollision::OnStart() {
    StartRoutine(Measure());
}

Routine ObstacleCollision::Measure() {
    for (;;) {
        const float dt = static_cast<float>(clock().deltaTime());
        const glm::vec3 position = transform().position();
        // A frame with no game time (paused) has no speed to measure.
        if (dt > 0.0f) {
            // Moving 0.1 m in 0.02 s gives 5 m/s. The previous position is updated only along with
            // the speed, so both refer to the same frame.
            vel = (position - _prevPosition) / dt;
            velMag = glm::length(vel);
            _prevPosition = position;
        }
        co_await NextFrame();
    }
}

void ObstacleCollision::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject();
    Rigidbody* body = collision.rigidbody();
    if (!other || !body || !other->CompareTag("Player")) return;
    rb = Ref<Rigidbody>(body);
    const glm::vec3 away = body->position() - transform().position();
    const float length = glm::length(away);
    // With both centres at the same point there is no direction, and the division below would be
    // by zero.
    if (length <= 0.0f) return;
    // At 5 m/s with a factor of 1 the force is 5 × 1 × 10,000 = 50,000 N, directed from the
    // obstacle to the vehicle.
    body->AddForceAtPosition(away / length * velMag * forceToapplyWhenCollision * kForceScale,
                             body->position());
}

}  // namespace sw::game
