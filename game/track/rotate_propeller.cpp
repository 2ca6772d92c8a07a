/*
 * Turns each object in a list about its own z axis, once per frame.
 */
#include "game/track/rotate_propeller.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

SW_REGISTER_COMPONENT(RotatePropeller) {
    t.Field("ListOfRotatePropeller", &RotatePropeller::ListOfRotatePropeller)
        .Field("Speed", &RotatePropeller::Speed);
}

void RotatePropeller::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    // The frame time is read once before the loop, so the whole set takes an equal step: 360
    // degrees per second over 0.02 s is 7.2 degrees each.
    for (const auto& ref : ListOfRotatePropeller) {
        if (GameObject* object = ref.Get()) object->transform().Rotate(kForward, Speed * dt);
    }
}

}  // namespace sw::game
