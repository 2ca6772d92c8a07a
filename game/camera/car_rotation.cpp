#include "game/camera/car_rotation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(CarRotation) {
    t.Field("_xDiff_Rot", &CarRotation::_xDiff_Rot).Field("_yDiff_Rot", &CarRotation::_yDiff_Rot);
}

void CarRotation::OnUpdate() {
    const auto& touches = Input::For(engine()).touches();
    if (touches.empty() || touches[0].phase != TouchPhase::Moved) return;
    const glm::vec2 d = touches[0].deltaPosition;
    const float dt = static_cast<float>(clock().deltaTime());

    // Only the direction of the movement counts, so a flick turns no faster than a slow
    // drag of the same length of time.
    if (std::abs(d.x) > std::abs(d.y)) {
        _xDiff_Rot += d.x > 0.0f ? kTurnRate * dt : -kTurnRate * dt;
    } else {
        _yDiff_Rot += d.y > 0.0f ? kTiltRate * dt : -kTiltRate * dt;
    }
    _yDiff_Rot = std::clamp(_yDiff_Rot, kMinTilt, kMaxTilt);

    const glm::quat yaw = glm::angleAxis(glm::radians(_xDiff_Rot), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat tilt = glm::angleAxis(glm::radians(_yDiff_Rot), glm::vec3(1.0f, 0.0f, 0.0f));
    touchrotation = yaw * tilt;
    transform().rotation(touchrotation);
}

}  // namespace sw::game
