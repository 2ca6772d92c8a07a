#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {

/// A cube that appears and slides into place when a cube trigger calls `Move`.
class CubeMoveTo : public Component {
  public:
    /// Seconds the slide takes.
    static constexpr float kTime = 0.3f;

    /// Local position to slide to.
    glm::vec3 TargetPos{0.0f};
    Ease AnimationType = Ease::OutExpo;

    /// Switches its object on and slides it to `TargetPos` (local) over 0.3 s.
    void Move();
};

}  // namespace sw::game
