/*
 * Turns one referenced object about its own z axis, by an angle worked out afresh each frame.
 */
#include "game/track/rotate_obstacle.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

SW_REGISTER_COMPONENT(RotateObstacle) {
    t.Field("RotateObject", &RotateObstacle::RotateObject)
        .Field("SpeedOfObject", &RotateObstacle::SpeedOfObject);
}

void RotateObstacle::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    // The sign of the speed picks the direction: -50 over 0.02 s turns it by -1 degree. An empty
    // reference skips the turn.
    if (GameObject* object = RotateObject.Get())
        object->transform().Rotate(kForward, SpeedOfObject * dt);
}

}  // namespace sw::game
