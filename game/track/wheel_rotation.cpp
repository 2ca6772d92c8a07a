/*
 * Turns the object a little on each update, in proportion to the frame time, so the rate does not
 * depend on the frame rate: 90 degrees per second over 0.02 s gives 1.8 degrees.
 */
#include "game/track/wheel_rotation.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(WheelRotation) {
    t.Field("SpeedOfWheel", &WheelRotation::SpeedOfWheel);
}

void WheelRotation::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    transform().Rotate(kUp, SpeedOfWheel * dt);
}

}  // namespace sw::game
