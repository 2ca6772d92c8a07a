#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/component_registry.hpp"

namespace sw::game {

/// Turns its own object at the physics rate: either on and on by a fixed turn per step,
/// or as a pendulum swinging about its start pose. Optionally adds a spin about its own
/// z axis that grows with the time the program has been running.
class RotationController : public Component {
  public:
    /// Continuous: Euler angles (degrees) turned per step, times `Speed`. Swing: the axis,
    /// in the frame of the start pose.
    glm::vec3 direction{0.0f};
    /// Continuous: factor of `direction` per step. Swing: radians per second of the
    /// swing's phase (period 2π/Speed). Spin: degrees per frame per second of real time.
    float Speed = 0.0f;
    bool isConinues = false;     ///< true: continuous turn; false: pendulum swing
    float AngleToRotate = 0.0f;  ///< swing amplitude, degrees either side
    bool lastbullet = false;     ///< adds the growing spin

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

    /// World rotation when the scene started: the swing's centre.
    const glm::quat& initialRot() const { return initialRot_; }

    /// The fields, registered under the same names for every class that shares this code.
    template <class T>
    static void Describe(TypeBuilder<T>& t) {
        t.Field("direction", &RotationController::direction)
            .Field("Speed", &RotationController::Speed)
            .Field("isConinues", &RotationController::isConinues)
            .Field("AngleToRotate", &RotationController::AngleToRotate)
            .Field("lastbullet", &RotationController::lastbullet);
    }

  private:
    glm::quat initialRot_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sw::game
