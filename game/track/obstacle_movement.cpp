#include "game/track/obstacle_movement.hpp"

#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(ObstacleMovement) {
    t.Field("Speed", &ObstacleMovement::Speed)
        .Field("Length", &ObstacleMovement::Length)
        .Field("direction", &ObstacleMovement::direction);
}

double ObstacleMovement::PingPong(double t, double length) {
    if (length <= 0.0) return 0.0;
    const double period = 2.0 * length;
    const double wrapped = t - std::floor(t / period) * period;
    return length - std::abs(wrapped - length);
}

void ObstacleMovement::OnStart() {
    startPos_ = transform().localPosition();
}

void ObstacleMovement::OnPhysicsStep() {
    // The pose for the end of this step: a kinematic body moves there during the step,
    // so the piston stands at the peak exactly when the game clock reads a peak time.
    const double t = clock().fixedTime() + clock().fixedDeltaTime();
    const double p = PingPong(t * Speed, Length);
    transform().localPosition(startPos_ + direction * static_cast<float>(p));
}

}  // namespace sw::game
