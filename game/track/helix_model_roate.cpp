/*
 * Spins its own object about its up axis, multiplying the rate by frame time; at 180 degrees per
 * second, a 0.02 s frame turns it 3.6 degrees.
 */
#include "game/track/helix_model_roate.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(HelixModelRoate) {
    t.Field("HelixSpeed", &HelixModelRoate::HelixSpeed);
}

void HelixModelRoate::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    transform().Rotate(kUp, HelixSpeed * dt);
}

}  // namespace sw::game
