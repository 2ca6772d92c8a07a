#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// A piston: slides its own object back and forth along a line, in step with the game
/// clock, so every piston of a level with the same settings moves in phase.
class ObstacleMovement : public Component {
  public:
    float Speed = 0.0f;         ///< units per second along `direction`
    float Length = 0.0f;        ///< travel, in units of `direction`
    glm::vec3 direction{0.0f};  ///< local direction of travel (its length scales it)

    /// Triangle wave of `t`: rises from 0 to `length` and falls back, period 2·length.
    static double PingPong(double t, double length);

    void OnStart() override;
    void OnPhysicsStep() override;

    /// Local position when the scene started: the near end of the travel.
    const glm::vec3& startPos() const { return startPos_; }

  private:
    glm::vec3 startPos_{0.0f};
};

}  // namespace sw::game
