/*
 * Blends two referenced rotations at each update and writes the result to its own transform. Both
 * are read anew each time, so turning either one shows at the next update; if one is missing, the
 * rotation is left alone.
 */
#include "game/ui/ui_rotation.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/transform.hpp"

namespace sw::game {

bool UIRotation::TakeRotations() {
    const Transform* from = StartRotation.Get();
    const Transform* to = EndRotation.Get();
    if (!from || !to) return false;
    startRotValue = from->rotation();
    endRotValue = to->rotation();
    return true;
}

void UIRotation::OnUpdate() {
    if (!TakeRotations()) return;
    // The weight comes from this frame alone: 0.02 s at Speed 5 gives 0.1, a tenth of the way. The
    // clamp keeps a long frame from passing the end.
    const float t = std::clamp(static_cast<float>(clock().deltaTime()) * Speed, 0.0f, 1.0f);
    // Normalised lerp along the shorter arc.
    const glm::quat end = glm::dot(startRotValue, endRotValue) < 0.0f ? -endRotValue : endRotValue;
    transform().rotation(glm::normalize(startRotValue * (1.0f - t) + end * t));
}

SW_REGISTER_COMPONENT(UIRotation) {
    t.Field("StartRotation", &UIRotation::StartRotation)
        .Field("EndRotation", &UIRotation::EndRotation)
        .Field("Speed", &UIRotation::Speed);
}

}  // namespace sw::game
