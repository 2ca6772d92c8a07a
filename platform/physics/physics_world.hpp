#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/physics/collision_matrix.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/physics/step_poses.hpp"

namespace sw {

class Collider;
class Rigidbody;

/// Knobs of a physics world.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    /// Bullet steps per fixed step. One 0.02 s step drives the cars as two did (lap times
    /// within a few tenths of a per cent) at about a fifth less cost per level; stacks stay
    /// firm through `warmStart`.
    int substeps = 1;
    /// Contact solver passes per substep, at most.
    int solverIterations = 10;
    /// Share of its last impulse a lasting contact starts each substep from (0..1). Bullet's
    /// 0.85 leaves a stack to win back the rest every step, which it does not quite do in
    /// ten passes: at 0.02 s a stack of five crates then sinks and leans a few centimetres
    /// before it sleeps. Starting from all of it, the stack holds within millimetres.
    float warmStart = 1.0f;
    /// The passes stop early once a whole pass changes no contact's velocity by more than
    /// the root of this ((m/s)²; 1 cm/s): debris thrown into a pile is what costs a level
    /// most, and the last passes over it changed what nobody could see.
    float solverResidual = 1e-4f;
    /// A kinematic body that moves farther than this in one step has jumped there
    /// (placed, not swept): it gets no velocity from the move (metres).
    float teleportDistance = 5.0f;
};

/// The engine's rigid-body world (Bullet inside). It is the engine's physics stepper: the
/// frame calls Step once per fixed step, after every OnPhysicsStep. A step takes the
/// transforms of kinematic bodies and static colliders as they are, advances the bodies,
/// writes dynamic bodies' poses back to their transforms, then sends trigger and collision
/// events to the components of both objects, once per pair. Main thread only.
class PhysicsWorld : public PhysicsStepper {
  public:
    explicit PhysicsWorld(Engine& engine, const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world, made and installed as its service and stepper on first use.
    static PhysicsWorld& For(Engine& engine);
    /// The engine's world if one was made, else null.
    static PhysicsWorld* Find(const Engine& engine);

    /// Advances one fixed step of `seconds` and delivers its events.
    void Step(double seconds) override;

    /// First collider along a ray from `origin` in `direction` (need not be unit length)
    /// within `maxDistance` metres. Triggers count unless the query says otherwise.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, const RayQuery& query = {});
    /// Gathers into `out` the colliders that `query` can hit whose bounds meet the box of
    /// `halfExtents` metres around `center`, for rays cast with `query.among = &out`.
    void GatherNear(const glm::vec3& center, const glm::vec3& halfExtents, const RayQuery& query,
                    RayCandidates& out);
    /// First collider that a ball of `radius` metres meets when swept along the ray.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance, RaycastHit& hit, const RayQuery& query = {});

    /// Velocity of the surface of `collider` at a world point (m/s): what a wheel rolling
    /// on it moves against. Static colliders moved by code count as moving.
    glm::vec3 VelocityAt(const Collider& collider, const glm::vec3& point) const;

    /// Which layers collide.
    CollisionMatrix& layers() { return layers_; }
    const PhysicsSettings& settings() const { return settings_; }
    /// Changes gravity for every body that uses it (m/s²).
    void gravity(const glm::vec3& g);

    /// Calls `listener(seconds)` before each Bullet substep: for controllers that act
    /// inside the step (vehicle suspension and tyres). A force it adds acts in that
    /// substep. Returns an id for removal.
    int AddSubstepListener(std::function<void(double seconds)> listener);
    void RemoveSubstepListener(int id);

    /// Where a renderer draws `body` when `fraction` (0..1, the engine's
    /// physicsInterpolation) of the next step has passed: between its poses after the last
    /// two steps. False when the transform is to be drawn as it stands (moved by code since
    /// the step, placed by a jump, or not stepped twice yet).
    bool DrawnPose(const Rigidbody& body, double fraction, BodyPose& pose) const {
        return poses_.Drawn(body, static_cast<float>(fraction), settings_.teleportDistance, pose);
    }
    const StepPoses& stepPoses() const { return poses_; }

    /// Fixed steps taken so far.
    std::uint64_t stepCount() const { return stepCount_; }
    /// Colliders and bodies currently in the world (for tools and benchmarks).
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    /// Calls `fn` for every rigid body in the world, in the order they joined it.
    void ForEachBody(const std::function<void(const Rigidbody&)>& fn) const;
    /// True when the two colliders were touching (or overlapping) after the last step.
    bool AreTouching(const Collider& a, const Collider& b) const;

    // Used by Collider and Rigidbody.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    class Impl;
    Impl& impl() { return *impl_; }

  private:
    Engine& engine_;
    PhysicsSettings settings_;
    CollisionMatrix layers_;
    std::unique_ptr<Impl> impl_;
    std::uint64_t stepCount_ = 0;
    StepPoses poses_;
};

}  // namespace sw
