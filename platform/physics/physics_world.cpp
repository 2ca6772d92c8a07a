/*
 * Fronts the Bullet-backed Impl, adding the step count and the poses kept for drawing. For makes
 * one world per engine and installs it as both service and stepper; each Step then runs Impl and
 * records the bodies' poses under the new count. Colliders and bodies join and leave through the
 * Add and Remove calls.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : engine_(engine), settings_(settings) {
    // Zero or negative counts become 1 before Impl is handed the settings.
    if (settings_.substeps < 1) settings_.substeps = 1;
    impl_ = std::make_unique<Impl>(engine_, settings_, layers_);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::For(Engine& engine) {
    if (PhysicsWorld* existing = engine.Service<PhysicsWorld>()) return *existing;
    auto world = std::make_shared<PhysicsWorld>(engine);
    PhysicsWorld& ref = *world;
    engine.SetService<PhysicsWorld>(world);
    engine.SetPhysics(world);
    return ref;
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
    return engine.Service<PhysicsWorld>();
}

void PhysicsWorld::Step(double seconds) {
    // Raised first, so code running inside the step sees its number: from 41, a GatherNear in a
    // substep listener is stamped 42, like the poses recorded below.
    ++stepCount_;
    impl_->Step(seconds);
    // After the step's events: a handler that places a body is part of the step.
    impl_->ForEachRigidbody([this](const Rigidbody& rb) { poses_.Record(rb, stepCount_); });
    poses_.Prune(stepCount_);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, const RayQuery& query) {
    return impl_->Raycast(origin, direction, maxDistance, hit, query);
}

void PhysicsWorld::GatherNear(const glm::vec3& center, const glm::vec3& halfExtents,
                              const RayQuery& query, RayCandidates& out) {
    impl_->GatherNear(center, halfExtents, query, out);
    out.step = stepCount_;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, const RayQuery& query) {
    return impl_->SphereCast(origin, radius, direction, maxDistance, hit, query);
}

void PhysicsWorld::gravity(const glm::vec3& g) {
    settings_.gravity = g;
    // Also wakes sleeping dynamic bodies, which would otherwise not respond to the new pull.
    impl_->SetGravity(g);
}

int PhysicsWorld::AddSubstepListener(std::function<void(double)> listener) {
    return impl_->AddSubstepListener(std::move(listener));
}

void PhysicsWorld::RemoveSubstepListener(int id) {
    impl_->RemoveSubstepListener(id);
}

// Linear velocity plus spin × offset from the centre of mass: at 2 m/s along x and 3 rad/s about
// y, a point 1 m along x moves at (2, 0, -3).
glm::vec3 PhysicsWorld::VelocityAt(const Collider& collider, const glm::vec3& point) const {
    return impl_->VelocityAt(collider.physicsId(), point);
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliderCount();
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodyCount();
}

void PhysicsWorld::ForEachBody(const std::function<void(const Rigidbody&)>& fn) const {
    impl_->ForEachRigidbody(fn);
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const {
    // Id 0 marks a collider that is not registered, so it touches nothing.
    if (a.physicsId() == 0 || b.physicsId() == 0) return false;
    return impl_->AreTouching(a.physicsId(), b.physicsId());
}

void PhysicsWorld::AddCollider(Collider& collider) {
    impl_->AddCollider(collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
    // Exit events for lasting contacts go to both sides before this returns.
    impl_->RemoveCollider(collider);
}
void PhysicsWorld::AddBody(Rigidbody& body) {
    impl_->AddBody(body);
    body.world_ = this;
}
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Copies the last velocities back into the body before its Bullet object goes.
    impl_->RemoveBody(body);
    body.world_ = nullptr;
}

}  // namespace sw
