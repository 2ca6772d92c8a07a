// One fixed step of the physics world: take the scene's transforms, advance Bullet in
// substeps, write the bodies back, then send the step's trigger and collision events.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/game_object.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_events.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace sw {

using physics_detail::ColliderEntry;
using physics_detail::ObjectTag;
using physics_detail::PairContact;
using physics_detail::PairEvent;
using physics_detail::PairKey;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Solid pairs count as touching within this gap, so resting contacts do not flicker in
// and out (metres). Triggers need a real overlap.
constexpr btScalar kContactGap = 0.02f;
constexpr btScalar kKeepGap = 0.1f;
// Drag is given as the share of velocity lost per 0.02 s step.
constexpr double kDragStep = 0.02;

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// Bit for bit, so a signed zero counts as a change: the same sums on the same bits give
// the same result, which is all a cache may rely on.
bool SameBits(const btTransform& a, const btTransform& b) {
    const auto same = [](const btVector3& x, const btVector3& y) {
        return std::memcmp(&x[0], &y[0], 3 * sizeof(btScalar)) == 0;
    };
    return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
           same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

// A child's pose in its body's frame, worked out again only when the transforms up its
// chain, its centre or the body's frame changed since the last time.
const btTransform& RelativePose(ColliderEntry& e, const Collider& c, const btTransform& bodyFrame,
                                const btTransform& toBody) {
    const std::uint64_t stamp = e.transform->chainStamp();
    if (stamp != e.relStamp || c.center.get() != e.relCenter || !SameBits(bodyFrame, e.relFrame)) {
        e.relSeen = toBody * PhysicsWorld::Impl::ColliderPose(c);
        e.relFrame = bodyFrame;
        e.relCenter = c.center;
        e.relStamp = stamp;
    }
    return e.relSeen;
}

btTransform Interpolate(const btTransform& from, const btTransform& to, float fraction) {
    if (fraction >= 1.0f) return to;
    // A step turns an obstacle by a few degrees at most: normalised lerp is as good as slerp.
    btQuaternion a = from.getRotation(), b = to.getRotation();
    if (a.dot(b) < 0) b = -b;
    btQuaternion q = a * (1 - fraction) + b * fraction;
    q.normalize();
    return btTransform(q, from.getOrigin().lerp(to.getOrigin(), fraction));
}

btScalar BulletDamping(float drag) {
    const double keep = 1.0 - std::clamp(static_cast<double>(drag) * kDragStep, 0.0, 1.0);
    return static_cast<btScalar>(1.0 - std::pow(keep, 1.0 / kDragStep));
}

btTransform ComOffset(const glm::vec3& com) {
    return btTransform(btQuaternion::getIdentity(), ToBt(com));
}

}  // namespace

void PhysicsWorld::Impl::Step(double seconds) {
    Refresh();
    inStep_ = true;
    const int substeps = settings_.substeps;
    const btScalar h = static_cast<btScalar>(seconds / substeps);
    world_->setForceUpdateAllAabbs(false);

    if (wakeAll_) WakeAll();
    PrepareStatics(settings_.teleportDistance);
    awake_.clear();
    for (BodyEntry* body : bodyList_) {
        BodyEntry& b = *body;
        Rigidbody* rb = b.rb.Get();
        if (!b.body) continue;
        if (rb && Undisturbed(b, *rb)) {
            b.stepStart = b.body->getWorldTransform();
            Unlist(b);
            continue;
        }
        if (rb) {
            if (b.kinematic) {
                PrepareKinematic(b, *rb, settings_.teleportDistance);
            } else {
                PrepareDynamic(b, *rb, seconds);
            }
        }
        if (Lively(b)) {
            awake_.push_back(&b);
            if (rb) rb->listed_ = true;
        } else {
            Unlist(b);
        }
    }
    returnsSeen_ = world_->returns();

    contacts_.BeginStep();
    // Bullet keeps what has not moved for a while in a tree of its own, grown a leaf at a
    // time beside the level's ground, which spans everything: every moving obstacle then
    // met much of the tree on each move. Built again whole when its leaves change (a level
    // loads, debris falls asleep), it stays balanced and each query stays short.
    btDbvt& still = broadphase_->m_sets[1];
    if (still.m_leaves != stillLeaves_) {
        still.optimizeTopDown();
        stillLeaves_ = still.m_leaves;
    }
    const auto listeners = listeners_;
    for (int s = 0; s < substeps; ++s) {
        MoveKinematics(static_cast<float>(s + 1) / static_cast<float>(substeps));
        // After the listeners: a force one of them adds acts in its own substep, which
        // for the last substep of a step (the only one, at one a step) is its only chance.
        for (auto& [id, listener] : listeners) listener(h);
        ApplyForces();
        for (BodyEntry* b : awake_) {
            b->preVelocity = b->body->getLinearVelocity();
            b->preSpin = b->body->getAngularVelocity();
        }
        world_->stepSimulation(h, 0, h);
        if (world_->returns() != returnsSeen_) ListAgain();
        // What the step walks may have moved, or just fallen asleep where it moved to: its
        // pairs with still triggers are looked at again in the next pass.
        for (BodyEntry* b : awake_) b->tag.placedPass = dispatcher_->pass();
        FollowBodies();
        contacts_.BeginSubstep();
        CollectTouching(s == 0);
    }
    QuietResting();
    WriteBack();
    SweepFastBodies();
    std::vector<PairEvent> events = contacts_.EndStep();
    // After the step's contacts are settled: those of what goes aside freeze as they are.
    world_->SetAsideSleepers();
    // Forces added from here on (event handlers, the next frame) belong to the next step;
    // a body not walked had none.
    for (BodyEntry* b : awake_) {
        if (Rigidbody* rb = b->rb.Get()) {
            rb->listed_ = false;
            rb->force_ = rb->impulse_ = rb->torque_ = rb->angularImpulse_ = glm::vec3(0.0f);
            rb->angularAcceleration_ = rb->angularVelocityChange_ = glm::vec3(0.0f);
        }
    }
    inStep_ = false;
    Deliver(events);
}

// ---------------------------------------------------------------- before the substeps

void PhysicsWorld::Impl::PrepareStatics(float teleport) {
    // Only a static that moved can have a move left over; the rest hold from == to.
    for (std::uint32_t id : movingStatics_) {
        auto it = colliders_.find(id);
        if (it != colliders_.end()) it->second->from = it->second->to;
    }
    // Most of a level never moves: its pose is worked out again only when a transform up
    // its tree changed, which Refresh, just before, noted while taking the chains' stamps.
    // In id order, as static objects that start moving are put back into Bullet's world.
    std::sort(posesToCheck_.begin(), posesToCheck_.end());
    for (std::uint32_t id : posesToCheck_) {
        auto it = colliders_.find(id);
        if (it == colliders_.end()) continue;
        ColliderEntry& e = *it->second;
        e.poseQueued = false;
        if (e.owner != 0 || !e.inWorld) continue;
        const std::uint64_t stamp = e.scaleStamp;
        if (stamp == e.poseStamp) continue;
        Collider* c = e.collider.Get();
        if (!c || !e.object) continue;
        e.poseStamp = stamp;
        const btTransform pose = ColliderPose(*c);
        if (SamePose(pose, e.to)) {
            e.from = e.to;
            continue;
        }
        if (e.trigger) {
            e.object->setWorldTransform(pose);
            e.tag.placedPass = dispatcher_->pass();
            e.from = e.to = pose;
            continue;
        }
        SetStaticMoving(e);
        e.from = e.to;
        e.to = pose;
        if (e.from.getOrigin().distance(pose.getOrigin()) > teleport) {
            e.from = pose;
            e.object->setWorldTransform(pose);
            e.object->setInterpolationWorldTransform(pose);
        }
    }
    posesToCheck_.clear();
}

void PhysicsWorld::Impl::UpdateChildren(BodyEntry& b, const btTransform& bodyFrame) {
    if (!b.compound) return;
    const btTransform toBody = bodyFrame.inverse();
    bool changed = false, reshaped = false;
    if (b.single) {
        auto only = colliders_.find(b.solids.front());
        const Collider* c = only == colliders_.end() ? nullptr : only->second->collider.Get();
        // The compound takes over once the one shape moves within the body.
        if (c && c->center.get() != b.singleCenter) {
            b.dirty = true;
            structureDirty_ = true;
        }
    }
    for (std::size_t i = 0; i < b.solids.size() && !b.single; ++i) {
        auto found = colliders_.find(b.solids[i]);
        if (found == colliders_.end()) continue;
        ColliderEntry& e = *found->second;
        Collider* c = e.collider.Get();
        if (!c) continue;
        const btTransform& rel = RelativePose(e, *c, bodyFrame, toBody);
        // Parts moved by code (a spinning blade on a platform) follow their transforms;
        // rounding noise from the hierarchy is no move.
        if (rel.getOrigin().distance2(e.rel.getOrigin()) < 1e-10f &&
            std::abs(rel.getRotation().dot(e.rel.getRotation())) > 1.0f - 1e-10f) {
            continue;
        }
        // The test above lets many unmoved parts through (a float cannot hold 1 - 1e-10):
        // one at the very same pose is left as it is, with its place in the body's tree.
        if (SameBits(rel, e.rel)) continue;
        reshaped = true;
        e.rel = rel;
        b.compound->updateChildTransform(static_cast<int>(i), rel, false);
        changed = true;
    }
    if (changed) b.compound->recalculateLocalAabb();
    if (reshaped) {
        // Bullet's own revision counts only children that come or go (and bumping it would
        // drop the parts' contacts): the world learns from this count that the bounds of a
        // body standing still must be measured again.
        b.body->setUserIndex3(b.body->getUserIndex3() + 1);
    }
    for (std::uint32_t tid : b.triggers) {
        auto found = colliders_.find(tid);
        if (found == colliders_.end()) continue;
        ColliderEntry& e = *found->second;
        if (Collider* c = e.collider.Get()) e.rel = RelativePose(e, *c, bodyFrame, toBody);
    }
}

void PhysicsWorld::Impl::PrepareKinematic(BodyEntry& b, Rigidbody& rb, float teleport) {
    btRigidBody& body = *b.body;
    const btTransform target = ObjectFrame(rb.transform()) * ComOffset(b.com);
    UpdateChildren(b, target);
    b.from = body.getWorldTransform();
    b.to = target;
    if (b.from.getOrigin().distance(target.getOrigin()) > teleport) {
        b.from = target;
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
    }
    b.stepStart = b.from;
}

PhysicsWorld::Impl::BodyEntry* PhysicsWorld::Impl::KinematicCarrier(const Transform& parent) {
    Rigidbody* rb = NearestBody(parent);
    if (!rb) return nullptr;
    auto it = bodies_.find(rb->bodyId_);
    if (it == bodies_.end() || !it->second->kinematic || !it->second->body) return nullptr;
    return it->second.get();
}

void PhysicsWorld::Impl::TakeCarrier(BodyEntry& b, Transform& t, Transform& parent) {
    BodyEntry* carrier = KinematicCarrier(parent);
    if (!carrier || carrier == &b) return;
    // The carrier's motion over the coming step: from where Bullet left it to where its
    // transform now says. A new child's transform moved with it, but its body has not.
    const btTransform before = carrier->body->getWorldTransform();
    const btTransform after = ObjectFrame(carrier->rb->transform()) * ComOffset(carrier->com);
    const btTransform move = after * before.inverse();
    // The body starts the step where its transform was before the carrier's move and
    // moves with the carrier during the step at the velocity it gains below, so it ends
    // the step where the carrier takes it, not a step's move ahead.
    const btTransform start = move.inverse() * ObjectFrame(t);
    const bool kept = b.written && start.getOrigin().distance2(ToBt(b.writtenPos)) < 1e-6f &&
                      std::abs(start.getRotation().dot(ToBt(b.writtenRot))) > 1.0f - 1e-6f;
    // Only the carrier moved it: it keeps its physical pose exactly. Otherwise code placed
    // it as it re-parented it, and it goes there.
    t.rotation(kept ? b.writtenRot : ToGlm(start.getRotation()));
    t.position(kept ? b.writtenPos : ToGlm(start.getOrigin()));
    // Measured from the carrier's own motion, the ride starts in this step rather than
    // after two steps of watching the parent.
    const btTransform parentBefore = move.inverse() * ObjectFrame(parent);
    b.carrier.Reset(&parent);
    b.carrierPos = ToGlm(parentBefore.getOrigin());
    b.carrierRot = ToGlm(parentBefore.getRotation());
    // What the body already shares of the carrier's motion (resting on it as it moved).
    const btVector3 com = b.body->getCenterOfMassPosition();
    b.carriedVelocity = ToGlm(
        carrier->body->getVelocityInLocalPoint(com - carrier->body->getCenterOfMassPosition()));
    b.carrierSpin = ToGlm(carrier->body->getAngularVelocity());
    b.carrierSteps = 2;
}

void PhysicsWorld::Impl::PrepareDynamic(BodyEntry& b, Rigidbody& rb, double seconds) {
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    Transform* parent = t.parent();
    const bool sameParent = parent == b.writtenParent.Get();
    const bool untouched = b.written && sameParent && t.localPosition() == b.writtenLocalPos &&
                           t.localRotation() == b.writtenLocalRot;
    // Asleep, unmoved and unasked: nothing to bring in line (the common case of debris).
    const glm::vec3 none(0.0f);
    if (untouched && !parent && b.single && !body.isActive() && !rb.velocitySet_ &&
        !rb.angularVelocitySet_ && rb.impulse_ == none && rb.angularImpulse_ == none &&
        rb.angularVelocityChange_ == none &&
        rb.useGravity == ((body.getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0)) {
        b.stepStart = body.getWorldTransform();
        return;
    }
    if (!untouched) {
        if (!sameParent) b.carrierSteps = 0;
        const bool joined = !sameParent && parent && b.carrier.Get() != parent;
        if (joined) TakeCarrier(b, t, *parent);
        // Code moved the object (or it was re-parented keeping its world pose, which is no
        // move at all): the body jumps to where the transform says.
        if (!b.written || t.position() != b.writtenPos || t.rotation() != b.writtenRot) {
            const btTransform frame = ObjectFrame(t) * ComOffset(b.com);
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
        }
    }
    const btTransform frame = ObjectFrame(t) * ComOffset(b.com);
    UpdateChildren(b, frame);

    // Riding along: the body takes on its parent's changes of velocity, so it keeps moving
    // with the parent while contacts with it see no slip.
    if (parent) {
        if (b.carrier.Get() != parent) {
            b.carrier.Reset(parent);
            b.carrierSteps = 0;
        }
        const glm::vec3 pos = parent->position();
        const glm::quat rot = parent->rotation();
        if (b.carrierSteps >= 1) {
            const float dt = static_cast<float>(seconds);
            const glm::vec3 velocity = (pos - b.carrierPos) / dt;
            glm::quat turn = rot * glm::inverse(b.carrierRot);
            if (turn.w < 0.0f) turn = -turn;
            const float angle = 2.0f * std::acos(std::min(1.0f, turn.w));
            const glm::vec3 axis(turn.x, turn.y, turn.z);
            const float axisLength = glm::length(axis);
            const glm::vec3 spin =
                axisLength > 1e-9f ? axis / axisLength * (angle / dt) : glm::vec3(0.0f);
            const glm::vec3 com = ToGlm(body.getCenterOfMassPosition());
            const glm::vec3 carried = velocity + glm::cross(spin, com - b.carrierPos);
            if (b.carrierSteps >= 2 && (carried != b.carriedVelocity || spin != b.carrierSpin)) {
                body.setLinearVelocity(body.getLinearVelocity() +
                                       ToBt(carried - b.carriedVelocity));
                body.setAngularVelocity(body.getAngularVelocity() + ToBt(spin - b.carrierSpin));
                body.activate(true);
            }
            // A body on a moving carrier must not sleep: its transform moves with the
            // carrier whatever the body does.
            if (carried != glm::vec3(0.0f) || spin != glm::vec3(0.0f)) body.activate(true);
            b.carriedVelocity = carried;
            b.carrierSpin = spin;
        }
        b.carrierPos = pos;
        b.carrierRot = rot;
        b.carrierSteps = std::min(b.carrierSteps + 1, 2);
    } else {
        b.carrier.Reset();
        b.carrierSteps = 0;
    }

    if (rb.velocitySet_ || rb.angularVelocitySet_ || rb.impulse_ != none ||
        rb.angularImpulse_ != none || rb.angularVelocityChange_ != none) {
        body.activate(true);
    }
    if (rb.velocitySet_) body.setLinearVelocity(ToBt(rb.velocity_));
    if (rb.angularVelocitySet_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    ApplyImpulses(body, rb);

    const bool worldGravity = (body.getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0;
    if (rb.useGravity != worldGravity) {
        body.activate(true);
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(settings_.gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    body.setDamping(BulletDamping(rb.drag), BulletDamping(rb.angularDrag));
    // Locked axes: Bullet's factors keep forces, contacts and impulses off them; what was
    // set straight into the velocities above (code, carriers) is taken off here.
    const int locks = rb.constraints;
    const btVector3 linear(locks & FreezePositionX ? 0 : 1, locks & FreezePositionY ? 0 : 1,
                           locks & FreezePositionZ ? 0 : 1);
    const btVector3 angular(locks & FreezeRotationX ? 0 : 1, locks & FreezeRotationY ? 0 : 1,
                            locks & FreezeRotationZ ? 0 : 1);
    if (body.getLinearFactor() != linear) body.setLinearFactor(linear);
    if (body.getAngularFactor() != angular) body.setAngularFactor(angular);
    if (locks != None) {
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(body.getAngularVelocity() * angular);
    }
    b.stepStart = body.getWorldTransform();
}

bool PhysicsWorld::Impl::Lively(const BodyEntry& b) const {
    if (b.kinematic || !physics_detail::RestfulDynamicsWorld::IsAside(*b.body) ||
        b.body->isActive()) {
        return true;
    }
    // Pushed or set since the last step: it joined then (listed_ outlives the step).
    const Rigidbody* rb = b.rb.Get();
    return rb && rb->listed_;
}

bool PhysicsWorld::Impl::Undisturbed(const BodyEntry& b, const Rigidbody& rb) const {
    // Asleep aside, unpushed, its transform untouched since it was written and its own
    // (no parent to ride): what PrepareDynamic would find without looking further.
    if (b.kinematic || !b.single || !b.written || rb.listed_ ||
        !physics_detail::RestfulDynamicsWorld::IsAside(*b.body) || b.body->isActive()) {
        return false;
    }
    const Transform& t = rb.transform();
    return t.stamp() == b.writtenStamp && !t.parent() &&
           rb.useGravity == ((b.body->getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0);
}

void PhysicsWorld::Impl::Unlist(BodyEntry& b) {
    if (Rigidbody* rb = b.rb.Get()) rb->listed_ = false;
    // Asleep aside it does not move; what it last had is what a contact with it reads.
    b.preVelocity = b.body->getLinearVelocity();
    b.preSpin = b.body->getAngularVelocity();
}

void PhysicsWorld::Impl::ListAgain() {
    returnsSeen_ = world_->returns();
    awake_.clear();
    for (BodyEntry* b : bodyList_) {
        if (!b->body) continue;
        Rigidbody* rb = b->rb.Get();
        if (Lively(*b) || (rb && rb->listed_)) {
            awake_.push_back(b);
            if (rb) rb->listed_ = true;
        }
    }
}

void PhysicsWorld::Impl::JoinStep(Rigidbody& rb) {
    // Between steps it is noted only: the next step lists it from the start.
    rb.listed_ = true;
    if (!inStep_) return;
    auto it = bodies_.find(rb.bodyId_);
    if (it == bodies_.end() || !it->second->body) return;
    awake_.push_back(it->second.get());
}

// ---------------------------------------------------------------- each substep

void PhysicsWorld::Impl::MoveKinematics(float fraction) {
    std::erase_if(movingStatics_, [this](std::uint32_t id) {
        auto it = colliders_.find(id);
        return it == colliders_.end() || !it->second->moving;
    });
    for (std::uint32_t id : movingStatics_) {
        ColliderEntry& e = *colliders_.find(id)->second;
        if (e.object) e.object->setWorldTransform(Interpolate(e.from, e.to, fraction));
    }
    for (BodyEntry* b : awake_) {
        if (b->kinematic) b->body->setWorldTransform(Interpolate(b->from, b->to, fraction));
    }
}

void PhysicsWorld::Impl::ApplyImpulses(btRigidBody& body, Rigidbody& rb) {
    body.applyCentralImpulse(ToBt(rb.impulse_));
    body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
    body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.angularVelocityChange_));
    // Spent once: a listener's kick comes after the step's start and is given in
    // ApplyForces, which must not give the earlier ones again.
    rb.impulse_ = rb.angularImpulse_ = rb.angularVelocityChange_ = glm::vec3(0.0f);
}

void PhysicsWorld::Impl::ApplyForces() {
    const glm::vec3 none(0.0f);
    for (BodyEntry* b : awake_) {
        Rigidbody* rb = b->rb.Get();
        if (!rb || !b->body || b->kinematic) continue;
        btRigidBody& body = *b->body;
        if (rb->impulse_ != none || rb->angularImpulse_ != none ||
            rb->angularVelocityChange_ != none) {
            body.activate(true);
            ApplyImpulses(body, *rb);
        }
        if (rb->force_ == glm::vec3(0.0f) && rb->torque_ == glm::vec3(0.0f) &&
            rb->angularAcceleration_ == glm::vec3(0.0f)) {
            continue;
        }
        body.activate(true);
        body.applyCentralForce(ToBt(rb->force_));
        btVector3 torque = ToBt(rb->torque_);
        if (rb->angularAcceleration_ != glm::vec3(0.0f)) {
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            const btVector3 local = basis.transpose() * ToBt(rb->angularAcceleration_);
            torque += basis * (local * body.getLocalInertia());
        }
        body.applyTorque(torque);
    }
}

void PhysicsWorld::Impl::FollowBodies() {
    for (BodyEntry* b : awake_) {
        Rigidbody* rb = b->rb.Get();
        if (!rb || !b->body || b->kinematic) continue;
        const btScalar limit = std::max(0.0f, rb->maxAngularVelocity);
        // A body fell asleep turning slower than its sleeping threshold and has not turned
        // since, so within a limit above that threshold there is nothing to clamp.
        if (!b->body->isActive() && limit >= b->body->getAngularSleepingThreshold()) continue;
        btVector3 spin = b->body->getAngularVelocity();
        if (spin.length2() > limit * limit) b->body->setAngularVelocity(spin.normalized() * limit);
    }
    for (BodyEntry* b : awake_) {
        for (std::uint32_t tid : b->triggers) {
            auto found = colliders_.find(tid);
            if (found == colliders_.end()) continue;
            ColliderEntry& e = *found->second;
            if (!e.object) continue;
            const btTransform pose = b->body->getWorldTransform() * e.rel;
            if (SamePose(pose, e.object->getWorldTransform())) continue;
            e.object->setWorldTransform(pose);
            e.tag.placedPass = dispatcher_->pass();
        }
    }
}

btVector3 PhysicsWorld::Impl::VelocityAt(const btCollisionObject* object,
                                         const btVector3& point) const {
    const ObjectTag* tag = TagOf(object);
    if (tag && tag->kind == ObjectTag::Kind::Body) {
        auto it = bodies_.find(tag->id);
        if (it != bodies_.end() && it->second->body) {
            const BodyEntry& b = *it->second;
            if (b.kinematic)
                return b.body->getVelocityInLocalPoint(point - b.body->getCenterOfMassPosition());
            return b.preVelocity + b.preSpin.cross(point - b.body->getCenterOfMassPosition());
        }
    }
    if (const btRigidBody* body = btRigidBody::upcast(object)) {
        return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
    }
    return btVector3(0, 0, 0);
}

PairContact PhysicsWorld::Impl::Snapshot(const btPersistentManifold& m, bool aIsBody0,
                                         bool trigger) const {
    PairContact contact{.trigger = trigger};
    if (trigger) return contact;
    btVector3 firstPoint(0, 0, 0);
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() > kContactGap) continue;
        const btVector3 normal = aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        if (contact.points.empty()) firstPoint = point;
        contact.points.push_back(
            {ToGlm(point), ToGlm(normal), static_cast<float>(p.getDistance())});
    }
    const btVector3 v0 = VelocityAt(m.getBody0(), firstPoint);
    const btVector3 v1 = VelocityAt(m.getBody1(), firstPoint);
    contact.relativeVelocity = ToGlm(aIsBody0 ? v1 - v0 : v0 - v1);
    return contact;
}

void PhysicsWorld::Impl::CollectTouching(bool firstSubstep) {
    // Pairs with nothing awake on either side do not change within a step: read once,
    // then held for the step's other substeps.
    if (!firstSubstep) {
        for (const PairKey& key : resting_) contacts_.Hold(key);
    } else {
        resting_.clear();
        ++stepCount_;
        // Nor from step to step while they sleep on: Bullet leaves their points alone, so
        // what the last step read of them is read again, unless objects changed since.
        if (restingReadsRevision_ == structureRevision_) {
            lastRestingReads_.swap(restingReads_);
            lastRestingKeys_.swap(restingKeys_);
        } else {
            lastRestingReads_.clear();
            lastRestingKeys_.clear();
        }
        restingReads_.clear();
        restingKeys_.clear();
        quietReads_.clear();
        restingReadsRevision_ = structureRevision_;
    }
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const bool resting = !m->getBody0()->isActive() && !m->getBody1()->isActive();
        // Asleep aside, its contacts are frozen as they were when it went.
        if (resting && (physics_detail::RestfulDynamicsWorld::IsAside(*m->getBody0()) ||
                        physics_detail::RestfulDynamicsWorld::IsAside(*m->getBody1()))) {
            continue;
        }
        const ObjectTag* t0 = TagOf(m->getBody0());
        const ObjectTag* t1 = TagOf(m->getBody1());
        if (!t0 || !t1) continue;
        // Only what rested from the step's start is held; a pair that fell asleep during
        // the step is read as usual. Two objects asleep since then were so in every
        // manifold between them: none can have been made while neither was awake.
        if (!firstSubstep && resting && t0->restingStep == stepCount_ &&
            t1->restingStep == stepCount_) {
            continue;
        }
        const bool readOnce = firstSubstep && resting;
        if (readOnce) {
            t0->restingStep = t1->restingStep = stepCount_;
            auto last = std::lower_bound(
                lastRestingReads_.begin(), lastRestingReads_.end(), m,
                [](const RestingRead& r, const btPersistentManifold* x) { return r.manifold < x; });
            if (last != lastRestingReads_.end() && last->manifold == m &&
                last->body0 == m->getBody0() && last->body1 == m->getBody1()) {
                // Whether it stays quiet through the step is known only at its end
                // (QuietResting): until then it is neither touched nor held.
                RestingRead again = *last;
                again.first = static_cast<std::uint32_t>(restingKeys_.size());
                restingKeys_.insert(restingKeys_.end(),
                                    lastRestingKeys_.begin() + last->first,
                                    lastRestingKeys_.begin() + last->first + last->count);
                quietReads_.push_back(static_cast<std::uint32_t>(restingReads_.size()));
                restingReads_.push_back(again);
                continue;
            }
        }
        const bool trigger = t0->trigger || t1->trigger;
        const std::size_t firstKey = restingKeys_.size();
        // Kept for the next step only when every pair was one already in contact: a read
        // again then gives the same touches, where a first contact would be an event.
        bool keep = readOnce && !trigger;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            const std::uint32_t c0 = ColliderIdAt(m->getBody0(), point.m_index0);
            const std::uint32_t c1 = ColliderIdAt(m->getBody1(), point.m_index1);
            if (c0 == 0 || c1 == 0 || c0 == c1) continue;
            const PairKey key = PairKey::Of(c0, c1);
            const bool known = contacts_.TouchedThisStep(key) || contacts_.IsTouching(key);
            // A solid pair in contact stays so while Bullet keeps its contact points, so a
            // small hop on landing is not a second impact.
            const btScalar gap = trigger ? 0.0f : (known ? kKeepGap : kContactGap);
            if (point.getDistance() > gap) continue;
            if (known) {
                contacts_.Touch(key, PairContact{.trigger = trigger});
            } else {
                contacts_.Touch(key, Snapshot(*m, key.a == c0, trigger));
                keep = false;
            }
            if (readOnce) {
                resting_.push_back(key);
                restingKeys_.push_back(key);
            }
        }
        if (keep) {
            restingReads_.push_back({m, m->getBody0(), m->getBody1(),
                                     static_cast<std::uint32_t>(firstKey),
                                     static_cast<std::uint32_t>(restingKeys_.size() - firstKey)});
        }
    }
    if (firstSubstep) {
        // Kept in the order read until the step's end, where QuietResting looks them up.
        sortedReads_ = false;
    }
}

void PhysicsWorld::Impl::QuietResting() {
    // Still asleep on both sides: nothing of the pair moved in the step, and asleep pairs
    // say nothing, so it rests without being touched, held or sent a stay. Woken during
    // the step by something else, it is what the step's first substep would have read.
    for (std::uint32_t index : quietReads_) {
        const RestingRead& r = restingReads_[index];
        const bool asleep = !r.body0->isActive() && !r.body1->isActive();
        for (std::uint32_t k = r.first; k < r.first + r.count; ++k) {
            if (asleep) {
                contacts_.Rest(restingKeys_[k]);
            } else {
                contacts_.Touch(restingKeys_[k], PairContact{.trigger = false});
            }
        }
    }
    quietReads_.clear();
    if (!sortedReads_) {
        std::sort(
            restingReads_.begin(), restingReads_.end(),
            [](const RestingRead& a, const RestingRead& b) { return a.manifold < b.manifold; });
        sortedReads_ = true;
    }
}

// ---------------------------------------------------------------- after the substeps

void PhysicsWorld::Impl::WriteBack() {
    for (BodyEntry* body : awake_) {
        BodyEntry& b = *body;
        Rigidbody* rb = b.rb.Get();
        if (!rb || !b.body || b.kinematic) continue;
        // A sleeping body did not move, and its transform was last written or placed
        // (which woke it) already.
        if (b.written && !b.body->isActive()) continue;
        const btTransform object = b.body->getWorldTransform() * ComOffset(b.com).inverse();
        Transform& t = rb->transform();
        t.rotation(ToGlm(object.getRotation()));
        t.position(ToGlm(object.getOrigin()));
        b.written = true;
        b.writtenPos = t.position();
        b.writtenRot = t.rotation();
        b.writtenLocalPos = t.localPosition();
        b.writtenLocalRot = t.localRotation();
        b.writtenParent.Reset(t.parent());
        b.writtenStamp = t.stamp();
    }
}

namespace {

// Every trigger a swept ball meets on its way.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& impl;
    const ObjectTag& self;
    const physics_detail::ContactTracker& contacts;
    std::uint32_t solid;  ///< the body's collider that a crossing is told for
    std::map<std::uint32_t, const btCollisionObject*> hits;
    TriggerSweep(const PhysicsWorld::Impl& i, const ObjectTag& s,
                 const physics_detail::ContactTracker& c, std::uint32_t first)
        : impl(i), self(s), contacts(c), solid(first) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag =
            impl.TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // A trigger the body touched in the step needs no sweep: a crossing of it would
        // not be told. Sweeping a ball through a zone the car drives in costs the most.
        return tag && tag->trigger && tag->ownerBody != self.id &&
               impl.LayersCollide(tag->layer, self.layer) &&
               !contacts.TouchedThisStep(PairKey::Of(tag->id, solid));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        hits.emplace(impl.TagOf(result.m_hitCollisionObject)->id, result.m_hitCollisionObject);
        return m_closestHitFraction;
    }
};

// Whether two objects overlap where they now stand.
struct Overlap : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) found = true;
        return 0;
    }
};

}  // namespace

void PhysicsWorld::Impl::SweepFastBodies() {
    for (BodyEntry* body : awake_) {
        BodyEntry& b = *body;
        if (!b.body || b.kinematic || b.solids.empty()) continue;
        const btTransform& end = b.body->getWorldTransform();
        if (b.stepStart.getOrigin().distance(end.getOrigin()) <= b.sweepRadius) continue;
        // It moved farther than its own thickness: a thin trigger could lie between two
        // substeps' positions, so sweep a ball through the whole step.
        btSphereShape ball(b.sweepRadius);
        TriggerSweep sweep(*this, b.tag, contacts_, b.solids.front());
        const btTransform from(btQuaternion::getIdentity(), b.stepStart.getOrigin());
        const btTransform to(btQuaternion::getIdentity(), end.getOrigin());
        world_->convexSweepTest(&ball, from, to, sweep, 0.0f);
        for (const auto& [trigger, object] : sweep.hits) {
            const PairKey key = PairKey::Of(trigger, b.solids.front());
            if (contacts_.TouchedThisStep(key)) continue;
            // The step's contacts were found where each substep began, so a body that ends
            // the step inside a thin trigger is met there only by the next step: it is in,
            // not through, or that next step would send a second enter.
            Overlap inside;
            world_->contactPairTest(b.body.get(), const_cast<btCollisionObject*>(object), inside);
            if (inside.found) {
                contacts_.Touch(key, PairContact{.trigger = true});
            } else {
                contacts_.Cross(key, PairContact{.trigger = true});
            }
        }
    }
}

bool PhysicsWorld::Impl::Awake(const ColliderEntry& e) const {
    const btRigidBody* body = BodyOf(e.owner);
    return body && !body->isStaticOrKinematicObject() && body->isActive();
}

void PhysicsWorld::Impl::Deliver(const std::vector<PairEvent>& events) {
    using physics_detail::CollisionHook;
    using physics_detail::TriggerHook;
    for (const PairEvent& event : events) {
        const ColliderEntry* ea = FindCollider(event.key.a);
        const ColliderEntry* eb = FindCollider(event.key.b);
        if (!ea || !eb) continue;
        // Handlers may remove either side: look again before each send.
        Ref<Collider> a = ea->collider, b = eb->collider;
        switch (event.kind) {
            case PairEvent::Kind::TriggerEnter:
            case PairEvent::Kind::TriggerExit: {
                const TriggerHook hook = event.kind == PairEvent::Kind::TriggerEnter
                                             ? TriggerHook::Enter
                                             : TriggerHook::Exit;
                if (a && b) physics_detail::SendTrigger(*a, *b, hook);
                if (a && b) physics_detail::SendTrigger(*b, *a, hook);
                break;
            }
            case PairEvent::Kind::CollisionStay:
                // Resting things asleep on each other or on the ground say nothing.
                if (!Awake(*ea) && !Awake(*eb)) break;
                [[fallthrough]];
            case PairEvent::Kind::CollisionEnter:
            case PairEvent::Kind::CollisionExit: {
                if (!a || !b) break;
                const CollisionHook hook =
                    event.kind == PairEvent::Kind::CollisionEnter  ? CollisionHook::Enter
                    : event.kind == PairEvent::Kind::CollisionStay ? CollisionHook::Stay
                                                                   : CollisionHook::Exit;
                std::vector<ContactPoint> flipped = event.contact.points;
                for (ContactPoint& p : flipped) p.normal = -p.normal;
                Collision forA(*b, event.contact.points, event.contact.relativeVelocity);
                Collision forB(*a, std::move(flipped), -event.contact.relativeVelocity);
                physics_detail::SendCollision(*a, forA, hook);
                if (a && b) physics_detail::SendCollision(*b, forB, hook);
                break;
            }
        }
    }
}

}  // namespace sw
