/*
 * Moves and turns a rigidbody between two poses, once or back and forth. OnCreate works out the
 * end points and OnEnable starts the Movement routine, which each frame advances the leg clock and
 * then applies a pose through SetPosition and SetRotation. The clock must advance first, because
 * the poses read the progress it leaves in ll. Without a rigidbody the routine is not started.
 */
#include "game/track/movement_animation.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {
namespace {

// The leg clock moves at least this much every frame, so a leg never stalls.
constexpr float kMinimumTick = 0.1f;
// How strongly the curve's value adds pace, per second.
constexpr float kCurvePace = 100.0f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Normalised linear interpolation along the shorter way round.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign on a negative dot
    // product picks the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

glm::vec3 AxisVector(MovementAnimation::Axis axis) {
    switch (axis) {
        case MovementAnimation::Axis::Yaxis:
            return {0, 1, 0};
        case MovementAnimation::Axis::Zaxis:
            return {0, 0, 1};
        default:
            return {1, 0, 0};
    }
}

}  // namespace

SW_REGISTER_COMPONENT(MovementAnimation) {
    t.Field("movementType", &MovementAnimation::movementType)
        .Field("Loop", &MovementAnimation::Loop)
        .Field("delay", &MovementAnimation::delay)
        .Field("SpeedOfRotandLinear", &MovementAnimation::SpeedOfRotandLinear)
        .Field("SmoothMovementCurve", &MovementAnimation::SmoothMovementCurve)
        .Field("MovementAxis", &MovementAnimation::MovementAxis)
        .Field("LinearmotionType", &MovementAnimation::LinearmotionType)
        .Field("LenghtOfMovement", &MovementAnimation::LenghtOfMovement)
        .Field("rotationMotionType", &MovementAnimation::rotationMotionType)
        .Field("rotationSpeed", &MovementAnimation::rotationSpeed)
        .Field("endingsRotation", &MovementAnimation::endingsRotation);
    RegisterMessage("Restart", &MovementAnimation::Restart);
}

void MovementAnimation::OnCreate() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    // A pace of zero or less would make a leg that never ends or never starts.
    if (!(SpeedOfRotandLinear > 0.0f)) {
        Log::Error(Engine::PathOf(gameObject()) +
                   ": MovementAnimation.SpeedOfRotandLinear must be above 0, got " +
                   std::to_string(SpeedOfRotandLinear) + "; it stays where it is");
        // Letting go of the body is what disables the component: OnEnable then starts nothing and
        // both setters return early.
        rb.Reset();
    }
    startposition = transform().position();
    startingRotation = Ref<Transform>(&transform());
    // This is the length of one leg on the leg clock, not a velocity: a pace of 0.5 gives a leg of
    // 2.
    speed = 1.0f / SpeedOfRotandLinear;
    const float sign = LinearmotionType == LinearMotion::negative ? -1.0f : 1.0f;
    endPosition = startposition + AxisVector(MovementAxis) * (sign * LenghtOfMovement);
    if (Turns()) {
        startRot = transform().rotation();
        const Transform* target = endingsRotation.Get();
        // Without a target the two rotations are equal, so a pendulum turn holds the starting
        // rotation.
        endRot = target ? target->rotation() : startRot;
    }
}

void MovementAnimation::OnEnable() {
    // A one-way motion that has finished leaves isLooping false, so enabling it again does nothing
    // until Restart sets the flag.
    if (!rb || !isLooping) return;
    main = StartRoutine(Movement());
}

void MovementAnimation::OnDisable() {
    StopRoutine(main);
}

void MovementAnimation::OnDestroy() {
    StopRoutine(main);
}

void MovementAnimation::Restart() {
    // Ignored unless the routine has started since the last restart, as Movement is what sets
    // amready.
    if (!amready) return;
    StopRoutine(main);
    SetPosition(startposition);
    isLooping = true;
    amready = false;
}

Routine MovementAnimation::Movement() {
    amready = true;
    while (isLooping) {
        time = 0.0f;
        while (time < speed) {
            AdvanceClock();
            ForwardPose();
            co_await EndOfFrame();
        }
        // The pause applies at both ends of the travel: here after the forward leg, and below
        // before the next round.
        co_await Seconds(delay);
        if (Loop) {
            time = 0.0f;
            while (time < speed) {
                AdvanceClock();
                BackwardPose();
                co_await EndOfFrame();
            }
        } else {
            // Ends the outer loop after the closing delay, so a motion that does not loop makes a
            // single forward leg.
            isLooping = false;
            co_await NextFrame();
        }
        co_await Seconds(delay);
    }
}

void MovementAnimation::AdvanceClock() {
    // The curve is read at the progress the last step left, so a new leg starts at the pace
    // the previous one ended with.
    const float pace = SmoothMovementCurve.Evaluate(ll);
    const float dt = static_cast<float>(clock().deltaTime());
    // With a leg of 2, a curve value of 1 and a 0.02 s frame, the clock gains 2.1 and the leg ends
    // in one frame. With a curve value of 0 it gains 0.1, so the leg takes about 20 frames.
    time += kCurvePace * pace * dt + kMinimumTick;
    ll = time / speed;
}

void MovementAnimation::ForwardPose() {
    // The last step usually carries the clock past the end of the leg, as with 2.1 / 2 = 1.05;
    // clamping makes that step land exactly on the end pose.
    const float t = Clamp01(ll);
    if (movementType == TypeOfMotion::LinearAndRotation) {
        // Blending from the current position compounds the steps: progress of 0.1 and then 0.2
        // puts the body 10 % and then 28 % of the way along.
        SetPosition(glm::mix(transform().position(), endPosition, t));
    } else if (movementType == TypeOfMotion::Linear) {
        const glm::vec3 from = Loop ? startposition : transform().position();
        SetPosition(glm::mix(from, endPosition, t));
    }
    if (!Turns()) return;
    if (rotationMotionType == RotationBehaviour::PendulamMotion)
        SetRotation(Nlerp(startRot, endRot, t));
    else
        FollowTargetRotation();
}

void MovementAnimation::BackwardPose() {
    const float t = Clamp01(ll);
    // Both ends are fixed here, so the position follows the progress directly, without
    // compounding.
    if (Moves()) SetPosition(glm::mix(endPosition, startposition, t));
    if (!Turns()) return;
    if (rotationMotionType == RotationBehaviour::PendulamMotion)
        SetRotation(Nlerp(endRot, startRot, t));
    else
        FollowTargetRotation();
}

// Turns a share of the remaining angle towards the target, whose rotation is read anew each time
// so that a turning target is followed. Forward and backward legs use it alike, so this mode does
// not swing back.
void MovementAnimation::FollowTargetRotation() {
    const Transform* target = endingsRotation.Get();
    if (!target) return;
    startRot = transform().rotation();
    endRot = target->rotation();
    const float dt = static_cast<float>(clock().deltaTime());
    // At a rotation speed of 5, a 0.02 s frame blends in a tenth of the target rotation. A frame
    // with no elapsed time leaves the body alone.
    if (dt > 0.0f) SetRotation(Nlerp(startRot, endRot, Clamp01(dt * rotationSpeed)));
}

void MovementAnimation::SetPosition(const glm::vec3& p) {
    Rigidbody* body = rb.Get();
    // Covers a missing body and one let go for a bad pace, so the pose functions need no check of
    // their own.
    if (!body) return;
    if (body->isKinematic)
        body->MovePosition(p);
    else
        body->position(p);
}

void MovementAnimation::SetRotation(const glm::quat& q) {
    Rigidbody* body = rb.Get();
    if (!body) return;
    if (body->isKinematic)
        body->MoveRotation(q);
    else
        body->rotation(q);
}

}  // namespace sw::game
