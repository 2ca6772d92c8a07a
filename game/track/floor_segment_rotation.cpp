/*
 * Turns each listed segment about its own up axis at one shared rate, scaled by frame time so that
 * the spin does not depend on the frame rate.
 */
#include "game/track/floor_segment_rotation.hpp"

#include <glm/glm.hpp>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {
namespace {

// Turns are about the object's own axes.
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

SW_REGISTER_COMPONENT(FloorSegmentRotation) {
    t.Field("FloorSegment", &FloorSegmentRotation::FloorSegment)
        .Field("SpeedOfSegment", &FloorSegmentRotation::SpeedOfSegment);
}

void FloorSegmentRotation::OnUpdate() {
    const float dt = static_cast<float>(clock().deltaTime());
    for (const auto& ref : FloorSegment) {
        // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees. Empty slots are skipped.
        if (GameObject* object = ref.Get()) object->transform().Rotate(kUp, SpeedOfSegment * dt);
    }
}

}  // namespace sw::game
