/*
 * Drives a vehicle along the level's route by writing its controls at each physics step during
 * play. A step works out how far along the route the car is, asks the route for an aim point and a
 * target speed, and hands both to Decide, which uses only its arguments. Progress is kept between
 * steps, so the next search starts at the segment found last.
 */
#include "game/bot/autopilot.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "game/bot/level_route.hpp"
#include "game/play/game_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

SW_REGISTER_COMPONENT(Autopilot) {
    t.Field("minLookAhead", &Autopilot::minLookAhead)
        .Field("lookAheadTime", &Autopilot::lookAheadTime)
        .Field("planDecel", &Autopilot::planDecel)
        .Field("planHorizon", &Autopilot::planHorizon);
}

void Autopilot::OnStart() {
    controller_ = Ref<VehicleController>(GetComponent<VehicleController>());
}

// Looked up afresh at each step; null while there is no manager, no level or no route in it.
LevelRoute* Autopilot::Route() const {
    GameManager* manager = GameManager::Instance;
    GameObject* level = manager ? manager->CurrentLevelObj.Get() : nullptr;
    return level ? level->GetComponentInChildren<LevelRoute>() : nullptr;
}

VehicleControls Autopilot::Decide(float speed, float targetSpeed, float aimRight, float aimForward,
                                  float steerLimitDegrees, float wheelBase, bool grounded) const {
    VehicleControls out;
    const float aimDistance = std::max(0.1f, std::hypot(aimRight, aimForward));
    // Pure pursuit: the arc through the aim point, turned into a wheel angle.
    const float alpha = std::atan2(aimRight, aimForward);
    // An aim point 3 m right and 4 m ahead is 5 m away with a sine of 0.6: curvature 0.24 per
    // metre, a radius of about 4.2 m.
    const float curvature = 2.0f * std::sin(alpha) / aimDistance;
    const float wheelAngle = std::atan(wheelBase * curvature) * kRadToDeg;
    out.steer =
        steerLimitDegrees > 0.0f ? std::clamp(wheelAngle / steerLimitDegrees, -1.0f, 1.0f) : 0.0f;
    if (!grounded) {
        // In the air the wheels do nothing useful; a spinning engine only tips the nose.
        out.steer = 0.0f;
        return out;
    }
    const float error = targetSpeed - speed;
    // At the target speed the throttle is 0.35, reaching full at 2.6 m/s too slow. Up to 1 m/s too
    // fast the car rolls without either pedal; 3 m/s too fast gives 0.45 brake.
    if (error >= 0.0f) {
        out.throttle = std::clamp(0.35f + 0.25f * error, 0.0f, 1.0f);
    } else if (error < -1.0f) {
        out.brake = std::clamp(-0.15f * error, 0.0f, 1.0f);
    }
    return out;
}

void Autopilot::OnPhysicsStep() {
    VehicleController* controller = controller_.Get();
    GameManager* manager = GameManager::Instance;
    if (!controller || !manager) return;
    if (manager->CurrentGameState != GameManager::GameState::GamePlay) {
        // Without this the last throttle or steering would stay in the controls after play stops.
        controller->controls = {};
        return;
    }
    LevelRoute* route = Route();
    if (!route) return;
    const Transform& level = route->transform();
    const glm::vec3 here = level.InverseTransformPoint(transform().position());
    // Never search behind the last segment: the car only goes forward along the route.
    along_ = route->Project(here, segment_, segment_);
    // Progress is already updated above, so it stays current while the player drives.
    if (coDriver) {
        const DrivingInput& player = DrivingInput::For(engine());
        const VehicleControls& held = player.controls();
        const bool holding =
            held.throttle != 0.0f || held.brake != 0.0f || held.steer != 0.0f || held.handbrake;
        if (player.blocked() || holding) {
            controller->controls = held;
            return;
        }
    }
    const float speed = controller->ForwardSpeed();
    // With the default fields the 7 m minimum holds below about 12.7 m/s; 20 m/s gives 11 m.
    const float lookAhead = std::max(minLookAhead, std::abs(speed) * lookAheadTime);
    const glm::vec3 aim =
        transform().InverseTransformPoint(level.TransformPoint(route->PointAt(along_ + lookAhead)));
    const float target = route->SafeSpeedAt(along_, planDecel, planHorizon);
    controller->controls = Decide(speed, target, aim.x, aim.z, controller->SteerLimit(),
                                  controller->tuning.wheelBase, controller->AnyWheelGrounded());
}

}  // namespace sw::game
