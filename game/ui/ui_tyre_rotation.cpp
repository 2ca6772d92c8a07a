/*
 * Scaling by frame time keeps the spin independent of frame rate: a 0.02 s frame turns it 50 ×
 * 0.02 = 1 degree.
 */
#include "game/ui/ui_tyre_rotation.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/transform.hpp"

namespace sw::game {

void UITyreRotation::OnUpdate() {
    transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f),
                       kDegreesPerSecond * static_cast<float>(clock().deltaTime()), Space::Self);
}

SW_REGISTER_COMPONENT(UITyreRotation) {}

}  // namespace sw::game
