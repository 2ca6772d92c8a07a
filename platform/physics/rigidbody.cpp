/*
 * Forwards a component's motion requests to its Bullet body, which is looked up by id on each
 * call, and falls back on the component's own fields or transform where there is no body. Requests
 * take two routes. The Add methods for force and torque only pile up sums in the component, while
 * the velocity setters and the methods ending in Now wake the body and write to it at once. Both
 * routes call JoinStep, so the physics world has the component on its list.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace sw {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Id 0 stands for no body and a null world gives null as well, so callers test the result before
// using it.
btRigidBody* BodyOf(PhysicsWorld* world, std::uint32_t id) {
    if (id == 0) return nullptr;
    return world ? world->impl().BodyOf(id) : nullptr;
}

}  // namespace

// Cheap to call repeatedly: once listed_ is set, or while there is no world, it does nothing.
void Rigidbody::JoinStep() {
    if (!listed_ && world_) world_->impl().JoinStep(*this);
}

// The epoch moves on enabling and on disabling alike, so a value noted before either no longer
// matches afterwards.
void Rigidbody::OnEnable() {
    ++epoch_;
    PhysicsWorld::For(engine()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    ++epoch_;
    if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->RemoveBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    // An assigned velocity reads back as given while the flag stands, even if no body has received
    // it.
    if (velocitySet_) return velocity_;
    const btRigidBody* body = BodyOf(world_, bodyId_);
    return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::velocity(const glm::vec3& v) {
    velocity_ = v;
    velocitySet_ = true;
    // The component's flag and the body's own are both tested because the field can be changed
    // before the body follows.
    if (btRigidBody* body = BodyOf(world_, bodyId_);
        body && !isKinematic && !body->isKinematicObject()) {
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
        body->activate(true);
        body->setLinearVelocity(ToBt(v));
        JoinStep();
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (angularVelocitySet_) return angularVelocity_;
    const btRigidBody* body = BodyOf(world_, bodyId_);
    return body ? ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::angularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    if (btRigidBody* body = BodyOf(world_, bodyId_);
        body && !isKinematic && !body->isKinematicObject()) {
        body->activate(true);
        body->setAngularVelocity(ToBt(w));
        JoinStep();
    }
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::position(const glm::vec3& p) {
    transform().position(p);
}
glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::rotation(const glm::quat& q) {
    transform().rotation(q);
}
void Rigidbody::MovePosition(const glm::vec3& p) {
    transform().position(p);
}
void Rigidbody::MoveRotation(const glm::quat& q) {
    transform().rotation(q);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* body = BodyOf(world_, bodyId_))
        return ToGlm(body->getCenterOfMassPosition());
    // The same point worked out without a body: at position (1,0,0), turned 90 degrees about z, a
    // centre of (0,1,0) lands on (0,0,0).
    return transform().position() + transform().rotation() * centerOfMass;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody* body = BodyOf(world_, bodyId_);
    if (!body) return velocity_;
    // Despite its name, Bullet's call wants an offset from the centre of mass along world axes.
    // Spinning at (0,0,2) with no linear velocity, an offset of (3,0,0) gives (0,6,0).
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

// Mass is applied at the time of the call, so two sums serve four modes: with mass 2, a
// VelocityChange of 3 adds 6 to impulse_.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    JoinStep();
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            impulse_ += force * mass;
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    // Tested here too, since the early return inside AddForce would not stop the turning part
    // below.
    if (isKinematic) return;
    AddForce(force, mode);
    const glm::vec3 lever = worldPoint - worldCenterOfMass();
    // A lever of (2,0,0) and a force of (0,3,0) turn by (0,0,6); a force through the centre adds
    // no turn.
    const glm::vec3 turn = glm::cross(lever, force);
    switch (mode) {
        case ForceMode::Force:
            torque_ += turn;
            break;
        case ForceMode::Acceleration:
            torque_ += turn * mass;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += turn;
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += turn * mass;
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    JoinStep();
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque_ because turning it into a torque takes the inertia tensor,
            // not the mass.
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

glm::vec3 Rigidbody::LivePosition() const {
    const btRigidBody* body = BodyOf(world_, bodyId_);
    if (!body) return transform().position();
    const btTransform& t = body->getWorldTransform();
    // Bullet places a body's origin at its centre of mass, so the turned offset is taken off
    // again: origin (0,5,0) with centre (0,1,0), unrotated, gives (0,4,0).
    return ToGlm(t.getOrigin() - t.getBasis() * ToBt(centerOfMass));
}

glm::quat Rigidbody::LiveRotation() const {
    const btRigidBody* body = BodyOf(world_, bodyId_);
    return body ? ToGlm(body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddAngularVelocityNow(const glm::vec3& delta) {
    btRigidBody* body = BodyOf(world_, bodyId_);
    if (!body || body->isKinematicObject() || body->getInvMass() == 0) return;
    body->activate(true);
    // The setter ignores the angular factor, so it is applied by hand; otherwise an axis locked
    // with factor 0 would start turning.
    body->setAngularVelocity(body->getAngularVelocity() + ToBt(delta) * body->getAngularFactor());
    JoinStep();
}

void Rigidbody::ApplyImpulseNow(const glm::vec3& impulse, const glm::vec3& worldPoint) {
    btRigidBody* body = BodyOf(world_, bodyId_);
    if (!body || body->isKinematicObject() || body->getInvMass() == 0) return;
    body->activate(true);
    body->applyImpulse(ToBt(impulse), ToBt(worldPoint) - body->getCenterOfMassPosition());
    JoinStep();
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = BodyOf(world_, bodyId_);
    return body && !isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BodyOf(world_, bodyId_); body && !body->isKinematicObject()) {
        body->activate(true);
        JoinStep();
    }
}

float Rigidbody::EffectiveMassAt(const glm::vec3& worldPoint, const glm::vec3& direction) const {
    const btRigidBody* body = BodyOf(world_, bodyId_);
    if (!body || body->getInvMass() == 0) return 0.0f;
    const btVector3 r = ToBt(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 n = ToBt(glm::normalize(direction));
    const btVector3 rn = r.cross(n);
    // Inverse mass plus the share from turning. With both inverse mass and inverse inertia 0.5, r
    // (1,0,0) and n (0,1,0), it is 0.5 + 0.5 = 1, so the point feels like mass 1 rather than 2.
    const btScalar inverse =
        body->getInvMass() + n.dot((body->getInvInertiaTensorWorld() * rn).cross(r));
    return inverse > 0 ? static_cast<float>(1.0 / inverse) : 0.0f;
}

SW_REGISTER_COMPONENT(Rigidbody) {
    // Bullet integrates in single precision: beyond these a body explodes or never moves.
    t.Field("mass", &Rigidbody::mass, FieldLimits{1.0e-7, 1.0e9})
        .Field("drag", &Rigidbody::drag, FieldLimits{0.0, 1.0e6})
        .Field("angularDrag", &Rigidbody::angularDrag, FieldLimits{0.0, 1.0e6})
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("centerOfMass", &Rigidbody::centerOfMass, FieldLimits::Coordinate())
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity, FieldLimits{0.0, 1.0e6})
        .Field("constraints", &Rigidbody::constraints);
}

}  // namespace sw
