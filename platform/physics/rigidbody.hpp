#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/physics/physics_types.hpp"

namespace sw {

class PhysicsWorld;

/// Axes a rigid body may not move along or turn about, as bits of Rigidbody::constraints.
/// World axes; what contacts, forces and carriers would do along them is dropped.
enum RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// Puts its object (and the colliders on it and below it) under physics. A dynamic body
/// is moved by the world and writes its pose back to the transform after every step; a
/// kinematic one follows its transform, moving at the velocity that takes it there in one
/// step, so it pushes and carries dynamic bodies. A dynamic body whose object is parented
/// under a moving object rides along: it takes on the parent's changes of velocity.
/// The public fields may be changed at any time; they take effect at the next step.
class Rigidbody : public Component {
  public:
    /// Kilograms.
    float mass = 1.0f;
    /// Linear drag: each 0.02 s step keeps a (1 − drag × 0.02) share of the velocity.
    float drag = 0.0f;
    /// Angular drag, in the same form as `drag`.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Follows the transform instead of being moved by forces and contacts.
    bool isKinematic = false;
    /// Centre of mass from the object's origin along its axes (not scaled), metres.
    glm::vec3 centerOfMass{0.0f};
    /// Spin is capped at this rate, radians per second.
    float maxAngularVelocity = 7.0f;
    /// RigidbodyConstraints bits: the axes it is locked on.
    int constraints = None;

    /// World velocity of the object's centre of mass, m/s.
    glm::vec3 velocity() const;
    /// Sets the velocity at once (dynamic bodies), m/s.
    void velocity(const glm::vec3& v);
    /// World angular velocity, radians per second.
    glm::vec3 angularVelocity() const;
    void angularVelocity(const glm::vec3& w);

    /// World position of the object, metres (the transform's, in step with the body).
    glm::vec3 position() const;
    /// Moves the object (and body) there; a dynamic body keeps its velocity.
    void position(const glm::vec3& p);
    glm::quat rotation() const;
    void rotation(const glm::quat& q);
    /// Kinematic bodies: the place to reach by the end of the next step (metres).
    void MovePosition(const glm::vec3& p);
    /// Kinematic bodies: the rotation to reach by the end of the next step.
    void MoveRotation(const glm::quat& q);

    /// World position of the centre of mass, metres.
    glm::vec3 worldCenterOfMass() const;
    /// World velocity of the body at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Adds a force (N, or per `mode`) through the centre of mass; it acts during the
    /// next physics step and is then cleared. Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force in the object's own axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: it also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes (N·m, or per `mode`), acting during the next step.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the object's own axes.
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// True while the body rests asleep: it stayed slow for two seconds and nothing has
    /// touched it since. Code, forces, carriers and moving neighbours wake it.
    bool IsSleeping() const;
    /// Wakes a sleeping body, so it moves again at the next step.
    void WakeUp();

    // For controllers that run inside the step (PhysicsWorld substep listeners), where the
    // transform lags behind the body.
    /// The object's world position as the body has it right now, metres.
    glm::vec3 LivePosition() const;
    /// The object's world rotation as the body has it right now.
    glm::quat LiveRotation() const;
    /// Changes the body's momentum at once by `impulse` (N·s) applied at a world point.
    void ApplyImpulseNow(const glm::vec3& impulse, const glm::vec3& worldPoint);
    /// Changes the spin at once by `delta` (rad/s), whatever the inertia.
    void AddAngularVelocityNow(const glm::vec3& delta);
    /// Mass (kg) that an impulse along `direction` at `worldPoint` meets, counting the
    /// body's turning; what a controller needs to stop a point's motion in one go.
    float EffectiveMassAt(const glm::vec3& worldPoint, const glm::vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Changes whenever any body is enabled, disabled or removed, in any world: caches of
    /// which body a collider belongs to compare it.
    static std::uint64_t Epoch() { return epoch_; }

  private:
    friend class PhysicsWorld;
    static inline std::uint64_t epoch_ = 1;

    // Added since the last step; converted to force/impulse form when added.
    glm::vec3 force_{0.0f};                  // N
    glm::vec3 impulse_{0.0f};                // N·s
    glm::vec3 torque_{0.0f};                 // N·m
    glm::vec3 angularImpulse_{0.0f};         // N·m·s
    glm::vec3 angularAcceleration_{0.0f};    // rad/s², scaled by the inertia at the step
    glm::vec3 angularVelocityChange_{0.0f};  // rad/s
    // Set while no body exists (or before a kinematic body turns dynamic).
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    std::uint32_t bodyId_ = 0;
    /// The world it was added to, while it is in one: read by every velocity and pose
    /// accessor, which game code calls hundreds of times a step.
    PhysicsWorld* world_ = nullptr;
    /// Among the bodies the current step walks every substep. One that sleeps aside is
    /// not, until something pushes, wakes or sets it in the step: then it joins.
    bool listed_ = false;
    void JoinStep();
};

}  // namespace sw
