#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// A pulsing sign: its scale beats between its own size and a third more, about 1.27
/// beats a second, on the game clock.
class Sinewave : public Component {
  public:
    /// Angular rate of the beat, radians per second of game time.
    static constexpr double kRate = 8.0;

    void OnStart() override;
    /// After the frame's other work, so nothing else sets the scale after the pulse.
    void OnLateUpdate() override;

    /// Local scale when the scene started: the smallest the pulse makes it.
    const glm::vec3& restScale() const { return restScale_; }

  private:
    glm::vec3 restScale_{1.0f};
};

}  // namespace sw::game
