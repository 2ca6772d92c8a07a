/*
 * Turns one referenced object about its own x axis a little each frame.
 */
#include "game/track/rotate_cylinder.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(RotateCylinder) {
    t.Field("RotateObject", &RotateCylinder::RotateObject)
        .Field("SpeedOfObject", &RotateCylinder::SpeedOfObject);
}

void RotateCylinder::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    // Scaling by frame time keeps the rate the same at any frame rate: 90 degrees per second over
    // 0.02 s gives 1.8 degrees.
    if (GameObject* object = RotateObject.Get())
        object->transform().Rotate(kLeft, SpeedOfObject * dt);
}

}  // namespace sw::game
