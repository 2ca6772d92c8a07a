/*
 * Each frame turns both rotors through the same angle, each about a different axis of its own.
 */
#include "game/track/helicopter_wings_rotation.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Left is negative x, so a positive speed turns the tail rotor the opposite way to a positive turn
// about x.
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(HelicopterWingsRotation) {
    t.Field("HelicopterWings", &HelicopterWingsRotation::HelicopterWings)
        .Field("BackSideWings", &HelicopterWingsRotation::BackSideWings)
        .Field("WingsSpeed", &HelicopterWingsRotation::WingsSpeed);
}

void HelicopterWingsRotation::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    // Each rotor is checked by itself, so a model with just one of them still has it turned.
    if (GameObject* wings = HelicopterWings.Get()) wings->transform().Rotate(kUp, WingsSpeed * dt);
    if (GameObject* tail = BackSideWings.Get()) tail->transform().Rotate(kLeft, WingsSpeed * dt);
}

}  // namespace sw::game
