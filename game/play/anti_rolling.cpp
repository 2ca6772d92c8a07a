/*
 * Each frame takes the ground flags held by the game manager and, while neither is set, turns the
 * body's local pitch into a twist about its right axis plus heavier angular drag.
 */
#include "game/play/anti_rolling.hpp"

#include "game/play/game_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(AntiRolling) {
    t.Field("rb", &AntiRolling::rb).Field("mass", &AntiRolling::mass);
}

float AntiRolling::SignedPitch(float degrees) {
    // 350 becomes -10, while exactly 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

void AntiRolling::OnStart() {
    if (!rb.Get()) rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (Rigidbody* body = rb.Get()) mass = body->mass;
}

void AntiRolling::OnUpdate() {
    Rigidbody* body = rb.Get();
    GameManager* manager = GameManager::Instance;
    if (!body || !manager) return;
    if (manager->_IsGrounded || manager->underObstacle) {
        // Lowers only: a body already under 0.05 keeps its own drag.
        if (body->angularDrag > kGroundAngularDrag) body->angularDrag = kGroundAngularDrag;
        return;
    }
    angle = SignedPitch(transform().localEulerAngles().x);
    if (angle >= -kFreePitch && angle <= kFreePitch) return;
    // At -20 degrees the sign is +1, at 20 it is -1.
    const float sign = angle < -kFreePitch ? 1.0f : -1.0f;
    body->AddTorque(sign * transform().right() * mass * kTorquePerMass *
                    static_cast<float>(clock().deltaTime()));
    body->angularDrag = kAirAngularDrag;
}

}  // namespace sw::game
