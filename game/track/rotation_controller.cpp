#include "game/track/rotation_controller.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(RotationController) {
    RotationController::Describe(t);
}

void RotationController::OnStart() {
    initialRot_ = transform().rotation();
}

void RotationController::OnPhysicsStep() {
    if (isConinues) {
        // Degrees per step, not per second: the rate follows the physics rate.
        transform().Rotate(direction * Speed, Space::Self);
        return;
    }
    // A swing needs an axis; without one the object rests in its start pose.
    const float axisLength = glm::length(direction);
    if (axisLength < 1e-6f) {
        transform().rotation(initialRot_);
        return;
    }
    // The pose for the end of this step, which a kinematic body reaches during it.
    const double t = clock().fixedTime() + clock().fixedDeltaTime();
    const double angle = std::sin(t * Speed) * AngleToRotate;
    const glm::quat swing =
        glm::angleAxis(static_cast<float>(glm::radians(angle)), direction / axisLength);
    transform().rotation(initialRot_ * swing);
}

void RotationController::OnUpdate() {
    if (!lastbullet) return;
    // The turn is real seconds × Speed degrees, which grows without bound; reduced to one
    // turn in double precision first so a long session does not lose the angle to float
    // rounding.
    const double u = engine().clock().realtimeSinceStartup();
    const double degrees = std::fmod(u * Speed, 360.0);
    transform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), static_cast<float>(degrees), Space::Self);
}

}  // namespace sw::game
