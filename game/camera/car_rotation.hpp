#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// On the menu's display stand: one-finger drags turn the shown vehicle about the vertical
/// and tilt it, at a fixed rate while the finger moves however fast it moves.
class CarRotation : public Component {
  public:
    /// Degrees a second while the finger moves sideways.
    static constexpr float kTurnRate = 30.0f;
    /// Degrees a second while the finger moves up or down.
    static constexpr float kTiltRate = 15.0f;
    /// The tilt's band, degrees.
    static constexpr float kMinTilt = -7.0f;
    static constexpr float kMaxTilt = 40.0f;

    float _xDiff_Rot = 0.0f;  ///< yaw, degrees
    float _yDiff_Rot = 0.0f;  ///< pitch, degrees

    void OnUpdate() override;

  private:
    glm::quat touchrotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sw::game
