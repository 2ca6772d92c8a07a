#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}

namespace sw::game {

/// On a moving obstacle: measures its own speed every frame and throws a vehicle that
/// runs into it away from its centre, the harder the faster it moves. A still obstacle
/// does not push.
class ObstacleCollision : public Component {
  public:
    /// Force per metre per second of obstacle speed, in units of 10 000 N.
    static constexpr float kForceScale = 10000.0f;

    glm::vec3 _prevPosition{0.0f};
    /// Metres per second, measured over the last frame.
    glm::vec3 vel{0.0f};
    float velMag = 0.0f;
    /// The body last hit.
    Ref<Rigidbody> rb;
    float forceToapplyWhenCollision = 1.0f;

    void OnStart() override;
    void OnCollisionEnter(Collision& collision) override;

  private:
    Routine Measure();
};

}  // namespace sw::game
