#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

#include "platform/core/animation_curve.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// A gliding or tilting ramp or platform: while enabled, it travels back and forth along a
/// world axis and/or turns towards a target rotation, pausing `delay` seconds at each end.
/// The pose goes through its rigid body, so a kinematic ramp pushes and carries the
/// vehicle. The ramp triggers enable it while the vehicle rides it; `Rampsrestart` puts it
/// back on a reset.
class MovementAnimation : public Component {
  public:
    enum class TypeOfMotion { Linear = 0, Rotation = 1, LinearAndRotation = 2 };
    enum class Axis { Xaxis = 0, Yaxis = 1, Zaxis = 2 };
    enum class LinearMotion { positive = 0, negative = 1 };
    enum class RotationBehaviour { ContinuosRotation = 0, PendulamMotion = 1 };

    TypeOfMotion movementType = TypeOfMotion::Linear;
    /// Back and forth for ever; false: one forward leg, then it waits for `Restart`.
    bool Loop = true;
    /// Pause at each end of the travel, seconds.
    float delay = 0.0f;
    /// Pace: a leg lasts until the leg clock reaches 1 / SpeedOfRotandLinear.
    float SpeedOfRotandLinear = 2.0f;
    /// Extra pace along the leg by leg progress (0..1); 0 everywhere when not given.
    AnimationCurve SmoothMovementCurve;
    Axis MovementAxis = Axis::Xaxis;
    LinearMotion LinearmotionType = LinearMotion::positive;
    /// Travel, world units.
    float LenghtOfMovement = 3.0f;
    RotationBehaviour rotationMotionType = RotationBehaviour::ContinuosRotation;
    /// Follow rate of ContinuosRotation, per second.
    float rotationSpeed = 2.0f;
    /// Its world rotation is the rotation target.
    Ref<Transform> endingsRotation;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Stops the movement, puts the object back on its start position and re-arms a
    /// finished one-shot; it moves again the next time it is enabled. Does nothing before
    /// the movement has ever run (or twice in a row).
    void Restart();

    /// The movement goes on (cleared when a one-shot has ended).
    bool IsLooping() const { return isLooping; }
    /// The movement has started since the last restart.
    bool Amready() const { return amready; }
    /// The movement routine is running now.
    bool IsMoving() const { return main.IsRunning(); }
    const glm::vec3& StartPosition() const { return startposition; }
    const glm::vec3& EndPosition() const { return endPosition; }
    /// Progress along the current leg (leg clock / leg length, not clamped).
    float LegProgress() const { return ll; }

  private:
    Routine Movement();
    void AdvanceClock();
    void ForwardPose();
    void BackwardPose();
    void FollowTargetRotation();
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    bool Moves() const { return movementType != TypeOfMotion::Rotation; }
    bool Turns() const { return movementType != TypeOfMotion::Linear; }

    bool isLooping = true;
    glm::vec3 startposition{0.0f};
    glm::vec3 endPosition{0.0f};
    float time = 0.0f;   // leg clock
    float speed = 1.0f;  // leg length on the leg clock
    RoutineHandle main;
    bool amready = false;
    Ref<Transform> startingRotation;
    glm::quat startRot{1, 0, 0, 0};
    glm::quat endRot{1, 0, 0, 0};
    Ref<Rigidbody> rb;
    float ll = 0.0f;  // leg progress
};

}  // namespace sw::game

namespace sw {

/// The mover's enumerations are written as their numbers; a number outside the list is a
/// data error rather than a mover that silently does something else.
template <class E, int Count>
struct MoverEnumFieldTraits {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < Count)
            return true;
        c.error = "expected a whole number from 0 to " + std::to_string(Count - 1);
        return false;
    }
    static void Set(E& m, const Json& v, const FieldContext&) {
        m = static_cast<E>(v.get<std::int64_t>());
    }
    static Json Get(const E& m, const DumpContext&) { return static_cast<std::int64_t>(m); }
};

template <>
struct FieldTraits<game::MovementAnimation::TypeOfMotion>
    : MoverEnumFieldTraits<game::MovementAnimation::TypeOfMotion, 3> {};
template <>
struct FieldTraits<game::MovementAnimation::Axis>
    : MoverEnumFieldTraits<game::MovementAnimation::Axis, 3> {};
template <>
struct FieldTraits<game::MovementAnimation::LinearMotion>
    : MoverEnumFieldTraits<game::MovementAnimation::LinearMotion, 2> {};
template <>
struct FieldTraits<game::MovementAnimation::RotationBehaviour>
    : MoverEnumFieldTraits<game::MovementAnimation::RotationBehaviour, 2> {};

}  // namespace sw
