#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {

/// An object that turns into place when a cube trigger calls `Rotate`.
class ObjectRotateTo : public Component {
  public:
    /// Seconds the turn takes.
    static constexpr float kTime = 0.3f;

    /// Local Euler angles to turn to, degrees.
    glm::vec3 TargetRot{0.0f};
    Ease AnimationType = Ease::OutExpo;

    /// Turns its object to `TargetRot` (local) over 0.3 s.
    void Rotate();
};

}  // namespace sw::game
