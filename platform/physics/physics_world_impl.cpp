// The physics world's structure: which Bullet objects exist for which colliders and bodies,
// and keeping them in line with the scene.
#include "platform/physics/physics_world_impl.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_events.hpp"
#include "platform/physics/restful_dynamics_world.hpp"

namespace sw {

using physics_detail::ObjectTag;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

constexpr float kMinMass = 1e-4f;
// A dynamic body slower than this (m/s, rad/s) for Bullet's deactivation time (2 s) sleeps.
constexpr btScalar kSleepSpeed = 0.12f;
constexpr btScalar kSleepSpin = 0.15f;
constexpr btScalar kFriction = 0.6f;
// Contact manifolds and collision algorithms kept ready before Bullet turns to the heap.
constexpr int kManifoldPoolSize = 256;
constexpr int kAlgorithmPoolSize = 256;

bool ScaleDiffers(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x > 1e-6f || d.y > 1e-6f || d.z > 1e-6f;
}

}  // namespace

/// Decides in the broadphase which pairs are looked at: never two parts of one body, never
/// two things without a Rigidbody, never two solids that nothing moves, and only layers
/// that collide.
class PhysicsWorld::Impl::PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const ObjectTag* a = impl_.TagOf(o0);
        const ObjectTag* b = impl_.TagOf(o1);
        if (!a || !b) return false;
        if (a->ownerBody != 0 && a->ownerBody == b->ownerBody) return false;
        if (a->solidless || b->solidless) return false;
        if (!a->hasBody && !b->hasBody) return false;
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        return impl_.LayersCollide(a->layer, b->layer);
    }

  private:
    const Impl& impl_;
};

PhysicsWorld::Impl::Impl(Engine& engine, const PhysicsSettings& settings, CollisionMatrix& layers)
    : engine_(engine), settings_(settings), layers_(layers), layersRevision_(layers.revision()) {
    // Bullet's default pools hold 4096 contact manifolds and algorithms, several megabytes
    // written through on creation, where a level keeps a few dozen alive. Past the pool,
    // Bullet allocates from the heap, and nothing it computes depends on where a manifold
    // lives, so the smaller pools change start-up cost only.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<physics_detail::StillPairDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<physics_detail::RestfulDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                    solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(settings_.gravity));
    btContactSolverInfo& info = world_->getSolverInfo();
    info.m_numIterations = settings_.solverIterations;
    info.m_leastSquaresResidualThreshold = settings_.solverResidual;
    info.m_warmstartingFactor = settings_.warmStart;
    // Repeatable runs: the solver must visit constraints in the same order every time.
    info.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    // Push overlaps apart without adding velocity, so a hard landing does not bounce.
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    placeholder_ = std::make_unique<btSphereShape>(0.01f);
    world_->onSetAside = [this](btRigidBody& body) { FreezeContacts(body, true); };
    world_->onBack = [this](btRigidBody& body) { FreezeContacts(body, false); };
}

void PhysicsWorld::Impl::FreezeContacts(const btRigidBody& body, bool freeze) {
    const ObjectTag* tag = TagOf(&body);
    if (!tag || !tag->solids) return;
    std::vector<std::uint32_t> ids = *tag->solids;
    std::sort(ids.begin(), ids.end());
    if (freeze) {
        contacts_.Freeze(ids);
    } else {
        contacts_.Thaw(ids);
    }
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [id, b] : bodies_) {
        RemoveBodyObject(*b);
        // Bodies that outlive the world stop reaching into it.
        if (Rigidbody* rb = b->rb.Get()) {
            rb->bodyId_ = 0;
            rb->world_ = nullptr;
        }
    }
    for (auto& [id, e] : colliders_) RemoveOwnObject(*e);
}

bool PhysicsWorld::Impl::LayersCollide(int a, int b) const {
    return !layers_.IsIgnored(a, b);
}

void PhysicsWorld::Impl::WakeAll() {
    wakeAll_ = false;
    for (auto& [id, b] : bodies_) {
        if (b->body && !b->kinematic) b->body->activate(true);
    }
}

void PhysicsWorld::Impl::SetGravity(const glm::vec3& g) {
    WakeAll();
    settings_.gravity = g;
    world_->setGravity(ToBt(g));
    for (auto& [id, b] : bodies_) {
        Rigidbody* rb = b->rb.Get();
        if (b->body && rb && rb->useGravity) b->body->setGravity(ToBt(g));
    }
}

int PhysicsWorld::Impl::AddSubstepListener(std::function<void(double)> listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void PhysicsWorld::Impl::RemoveSubstepListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

btRigidBody* PhysicsWorld::Impl::BodyOf(std::uint32_t bodyId) const {
    if (bodyId == 0) return nullptr;
    auto it = bodies_.find(bodyId);
    return it == bodies_.end() ? nullptr : it->second->body.get();
}

glm::vec3 PhysicsWorld::Impl::VelocityAt(std::uint32_t colliderId, const glm::vec3& point) const {
    const ColliderEntry* e = FindCollider(colliderId);
    if (!e) return glm::vec3(0.0f);
    const btRigidBody* body =
        e->owner != 0 ? BodyOf(e->owner) : btRigidBody::upcast(e->object.get());
    if (!body) return glm::vec3(0.0f);
    return ToGlm(body->getVelocityInLocalPoint(ToBt(point) - body->getCenterOfMassPosition()));
}

const PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::FindCollider(std::uint32_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.get();
}

std::uint32_t PhysicsWorld::Impl::ColliderIdAt(const btCollisionObject* object,
                                               int childIndex) const {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return 0;
    if (tag->kind != ObjectTag::Kind::Body) return tag->id;
    if (!tag->solids || tag->solids->empty()) return 0;
    const auto& solids = *tag->solids;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return solids.front();
    return solids[static_cast<std::size_t>(childIndex)];
}

btTransform PhysicsWorld::Impl::ObjectFrame(const Transform& t) {
    return physics_detail::MakeTransform(t.position(), t.rotation());
}

btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c) {
    // Quaternion walk up the hierarchy: the same as TransformPoint, without building the
    // 4 × 4 matrices, since every static collider is looked at every step.
    const Transform& t = c.transform();
    glm::vec3 point = c.center;
    glm::quat rotation(1, 0, 0, 0);
    for (const Transform* x = &t; x; x = x->parent()) {
        point = x->localPosition() + x->localRotation() * (x->localScale() * point);
        rotation = x->localRotation() * rotation;
    }
    return physics_detail::MakeTransform(point, t.parent() ? glm::normalize(rotation) : rotation);
}

bool PhysicsWorld::Impl::IsUnder(const Transform& t, const Transform* root) {
    if (!root) return false;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == root) return true;
    }
    return false;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    if (collider.physicsId_ != 0) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider.Reset(&collider);
    entry->transform = &collider.transform();
    entry->id = nextColliderId_++;
    collider.physicsId_ = entry->id;
    ColliderEntry& e = *entry;
    colliders_.emplace(e.id, std::move(entry));
    colliderList_.push_back(&e);  // ids only grow: the list stays in id order
    // Built now, not at the next step, so rays cast straight after creation see it.
    e.owner = 0;
    if (Rigidbody* rb = NearestBody(collider.transform())) e.owner = rb->bodyId_;
    e.desc = collider.Shape();
    e.scale = collider.transform().lossyScale();
    e.center = collider.center;
    e.trigger = collider.isTrigger;
    e.layer = collider.gameObject().layer();
    Attach(e);
    structureDirty_ = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    ++structureRevision_;
    const std::uint32_t id = collider.physicsId_;
    if (id == 0) return;
    auto it = colliders_.find(id);
    collider.physicsId_ = 0;
    if (it == colliders_.end()) return;
    Detach(*it->second);
    const auto left = contacts_.Drop(id);
    // The entry stays until the exits are out, so both sides can still be named.
    std::unique_ptr<ColliderEntry> entry = std::move(it->second);
    colliders_.erase(it);
    const auto listed =
        std::lower_bound(colliderList_.begin(), colliderList_.end(), id,
                         [](const ColliderEntry* e, std::uint32_t key) { return e->id < key; });
    if (listed != colliderList_.end() && (*listed)->id == id) colliderList_.erase(listed);
    structureDirty_ = true;
    for (const auto& [key, trigger] : left) {
        const std::uint32_t other = key.a == id ? key.b : key.a;
        auto o = colliders_.find(other);
        Collider* otherCollider = o == colliders_.end() ? nullptr : o->second->collider.Get();
        if (!otherCollider) continue;
        // Removal happens inside the collider's OnDisable, so its own side still hears it
        // when only the component (not its object) was switched off.
        if (trigger) {
            physics_detail::SendTrigger(*otherCollider, collider,
                                        physics_detail::TriggerHook::Exit);
            physics_detail::SendTrigger(collider, *otherCollider,
                                        physics_detail::TriggerHook::Exit);
        } else {
            Collision forOther(collider, {}, glm::vec3(0.0f));
            Collision forSelf(*otherCollider, {}, glm::vec3(0.0f));
            physics_detail::SendCollision(*otherCollider, forOther,
                                          physics_detail::CollisionHook::Exit);
            physics_detail::SendCollision(collider, forSelf, physics_detail::CollisionHook::Exit);
        }
    }
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    ++structureRevision_;
    if (rb.bodyId_ != 0) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rb.Reset(&rb);
    entry->id = nextBodyId_++;
    rb.bodyId_ = entry->id;
    bodyList_.push_back(entry.get());  // ids only grow: the list stays in id order
    bodies_.emplace(entry->id, std::move(entry));
    bodiesChanged_ = true;
    // Colliders below now belong to this body; Refresh moves them.
    Refresh();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    ++structureRevision_;
    const std::uint32_t id = rb.bodyId_;
    if (id == 0) return;
    auto it = bodies_.find(id);
    if (it != bodies_.end()) {
        BodyEntry& b = *it->second;
        if (b.body) {
            rb.velocity_ = ToGlm(b.body->getLinearVelocity());
            rb.angularVelocity_ = ToGlm(b.body->getAngularVelocity());
        }
        RemoveBodyObject(b);
        std::erase(bodyList_, &b);
        bodies_.erase(it);
    }
    rb.bodyId_ = 0;
    bodiesChanged_ = true;
    // Its colliders turn static or move to a body further up.
    Refresh();
}

// ---------------------------------------------------------------- keeping in line

Rigidbody* PhysicsWorld::Impl::NearestBody(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
            if (rb->bodyId_ != 0 && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::Refresh() {
    structureDirty_ = false;
    if (layers_.revision() != layersRevision_) {
        layersRevision_ = layers_.revision();
        ReAddEverything();
    }
    // Most steps change no object's layer: then the layers as last read still hold, and
    // the objects need not be visited for them.
    const std::uint64_t objectLayers = GameObject::layerRevision();
    const bool layersMayDiffer = objectLayers != objectLayersSeen_;
    objectLayersSeen_ = objectLayers;
    // Nor, when no collider's shape field was written, their shapes: a collider whose
    // transforms up the tree are as they were then needs no look at all.
    const std::uint64_t shapes = ShapeFields::revision();
    const bool settled = !bodiesChanged_ && !layersMayDiffer && shapes == shapesSeen_;
    shapesSeen_ = shapes;
    for (ColliderEntry* entry : colliderList_) {
        ColliderEntry& e = *entry;
        Collider* c = e.collider.Get();
        if (!c) continue;
        const Transform& own = *e.transform;
        // Finding the owning body means looking at every component up the tree; only
        // needed when bodies came or went, or the collider's ancestry changed (which
        // changes its chain stamp, as any move up the tree does).
        const std::uint64_t stamp = own.chainStamp();
        if (settled && stamp == e.scaleStamp) continue;
        bool sameChain = !bodiesChanged_;
        if (sameChain && stamp != e.scaleStamp) {
            std::size_t depth = 0;
            for (const Transform* t = &own; t && sameChain; t = t->parent(), ++depth) {
                sameChain = depth < e.chain.size() && e.chain[depth] == t;
            }
            sameChain = sameChain && depth == e.chain.size();
        }
        std::uint32_t owner = e.owner;
        if (!sameChain) {
            e.chain.clear();
            for (const Transform* t = &own; t; t = t->parent()) e.chain.push_back(t);
            Rigidbody* rb = NearestBody(own);
            owner = rb ? rb->bodyId_ : 0;
        }
        ShapeDesc desc = c->Shape();
        const glm::vec3 scale = stamp == e.scaleStamp ? e.scale : own.lossyScale();
        e.scaleStamp = stamp;
        if (!e.poseQueued) {
            e.poseQueued = true;
            posesToCheck_.push_back(e.id);
        }
        const int layer = layersMayDiffer ? c->gameObject().layer() : e.layer;
        // A new centre moves the shape as a move of its object would.
        if (c->center.get() != e.center) {
            e.center = c->center;
            e.poseStamp = 0;
        }
        const bool changed = owner != e.owner || !(desc == e.desc) ||
                             ScaleDiffers(scale, e.scale) || c->isTrigger != e.trigger;
        if (changed) {
            Detach(e);
            e.owner = owner;
            e.desc = std::move(desc);
            e.scale = scale;
            e.trigger = c->isTrigger;
            e.layer = layer;
            Attach(e);
        } else if (layer != e.layer) {
            e.layer = layer;
            if (e.owner != 0 && !e.trigger) {
                bodies_.at(e.owner)->dirty = true;
            } else if (e.object && e.inWorld) {
                ++structureRevision_;
                e.tag.layer = layer;
                world_->removeCollisionObject(e.object.get());
                world_->addCollisionObject(e.object.get(), 1, -1);
            }
        }
    }
    bodiesChanged_ = false;
    for (BodyEntry* body : bodyList_) {
        BodyEntry& b = *body;
        Rigidbody* rb = b.rb.Get();
        if (!rb) continue;
        if (rb->isKinematic != b.kinematic || rb->mass != b.mass || rb->centerOfMass != b.com ||
            (layersMayDiffer && rb->gameObject().layer() != b.tag.layer)) {
            b.dirty = true;
        }
        if (b.dirty) RebuildBody(b);
    }
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    ++structureRevision_;
    if (e.owner != 0) {
        auto it = bodies_.find(e.owner);
        if (it != bodies_.end()) it->second->dirty = true;
    }
    RemoveOwnObject(e);
    e.child = -1;
    e.built = false;
    e.moving = false;
    e.shape = {};
}

void PhysicsWorld::Impl::Attach(ColliderEntry& e) {
    ++structureRevision_;
    Collider* c = e.collider.Get();
    if (!c) return;
    auto ownerIt = bodies_.find(e.owner);
    BodyEntry* owner = ownerIt == bodies_.end() ? nullptr : ownerIt->second.get();
    const bool movable = owner && !e.trigger && !(owner->rb && owner->rb->isKinematic);
    std::string error;
    e.shape = physics_detail::BuildShape(e.desc, e.scale, movable, error);
    e.built = true;
    if (!e.shape.shape) {
        Log::Warning("collider on \"" + Engine::PathOf(c->gameObject()) +
                     "\" has no shape: " + error);
        return;
    }
    e.tag = ObjectTag{.kind = e.trigger ? ObjectTag::Kind::Trigger : ObjectTag::Kind::Static,
                      .id = e.id,
                      .ownerBody = e.owner,
                      .layer = e.layer,
                      .hasBody = owner != nullptr,
                      .dynamic = owner && !owner->kinematic,
                      .trigger = e.trigger};
    if (owner) {
        owner->dirty = true;
        // Triggers of a body are objects of their own that follow it; solids join its compound.
        if (e.trigger) BuildOwnObject(e);
        return;
    }
    BuildOwnObject(e);
}

void PhysicsWorld::Impl::BuildOwnObject(ColliderEntry& e) {
    ++structureRevision_;
    Collider* c = e.collider.Get();
    const btTransform pose = ColliderPose(*c);
    if (e.trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.shape.shape.get());
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->forceActivationState(DISABLE_DEACTIVATION);
        e.object = std::move(object);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e.shape.shape.get());
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        e.object = std::move(body);
    }
    e.object->setWorldTransform(pose);
    e.object->setInterpolationWorldTransform(pose);
    e.tag.placedPass = dispatcher_->pass();
    e.object->setUserPointer(&e.tag);
    e.from = e.to = pose;
    e.poseStamp = c->transform().chainStamp();
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        world_->addRigidBody(body, 1, -1);
    } else {
        world_->addCollisionObject(e.object.get(), 1, -1);
    }
    e.inWorld = true;
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderEntry& e) {
    ++structureRevision_;
    if (!e.object) return;
    // Whatever slept on a solid that goes must fall.
    if (e.inWorld && !e.trigger) wakeAll_ = true;
    if (e.inWorld) {
        if (auto* body = btRigidBody::upcast(e.object.get())) {
            world_->removeRigidBody(body);
        } else {
            world_->removeCollisionObject(e.object.get());
        }
    }
    e.inWorld = false;
    e.object.reset();
}

void PhysicsWorld::Impl::SetStaticMoving(ColliderEntry& e) {
    auto* body = btRigidBody::upcast(e.object.get());
    if (!body || e.moving) return;
    e.moving = true;
    movingStatics_.push_back(e.id);
    // Bullet only gives velocity to bodies flagged kinematic when they are added.
    world_->removeRigidBody(body);
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world_->addRigidBody(body, 1, -1);
}

void PhysicsWorld::Impl::RemoveBodyObject(BodyEntry& b) {
    ++structureRevision_;
    if (b.body && b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::ReAddEverything() {
    ++structureRevision_;
    for (auto& [id, e] : colliders_) {
        if (!e->object || !e->inWorld) continue;
        world_->removeCollisionObject(e->object.get());
        if (auto* body = btRigidBody::upcast(e->object.get())) {
            world_->addRigidBody(body, 1, -1);
        } else {
            world_->addCollisionObject(e->object.get(), 1, -1);
        }
    }
    for (auto& [id, b] : bodies_) b->dirty = true;
}

void PhysicsWorld::Impl::UpdateTriggerTags(const BodyEntry& b) {
    for (std::uint32_t tid : b.triggers) {
        auto found = colliders_.find(tid);
        if (found == colliders_.end()) continue;
        ColliderEntry* e = found->second.get();
        e->tag.hasBody = true;
        e->tag.dynamic = !b.kinematic;
        if (e->object && e->inWorld) {
            // Filter flags changed: put it back so its pairs are looked at again.
            world_->removeCollisionObject(e->object.get());
            world_->addCollisionObject(e->object.get(), 1, -1);
        }
    }
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
    ++structureRevision_;
    b.dirty = false;
    Rigidbody* rb = b.rb.Get();
    if (!rb) return;
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    if (b.body) {
        velocity = b.body->getLinearVelocity();
        spin = b.body->getAngularVelocity();
    }
    RemoveBodyObject(b);

    b.mass = rb->mass;
    b.com = rb->centerOfMass;
    b.kinematic = rb->isKinematic;
    const btTransform objectFrame = ObjectFrame(rb->transform());
    const btTransform bodyFrame =
        objectFrame * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    const btTransform toBody = bodyFrame.inverse();

    b.compound = std::make_unique<btCompoundShape>(true);
    b.solids.clear();
    b.triggers.clear();
    for (auto& [id, e] : colliders_) {
        if (e->owner != b.id || !e->shape.shape) continue;
        Collider* c = e->collider.Get();
        if (!c) continue;
        e->rel = toBody * ColliderPose(*c);
        e->relStamp = 0;
        if (e->trigger) {
            b.triggers.push_back(e->id);
            continue;
        }
        e->child = b.compound->getNumChildShapes();
        b.compound->addChildShape(e->rel, e->shape.shape.get());
        b.solids.push_back(e->id);
    }
    const bool solidless = b.solids.empty();
    const float mass = b.kinematic ? 0.0f : std::max(kMinMass, b.mass);
    if (!b.kinematic && b.mass < kMinMass) {
        Log::Warning("rigid body on \"" + Engine::PathOf(rb->gameObject()) + "\" has mass " +
                     std::to_string(b.mass) + "; using " + std::to_string(kMinMass) + " kg");
    }
    btVector3 inertia(0, 0, 0);
    // A body of one shape centred on its frame (most debris) collides as that shape: a
    // compound of one child makes every pair a compound pair for nothing.
    b.single = false;
    if (b.solids.size() == 1) {
        const ColliderEntry& only = *colliders_.at(b.solids.front());
        const Collider* c = only.collider.Get();
        // On the body's own object the shape's place in the body changes only with its
        // centre (or the centre of mass, which rebuilds the body anyway).
        b.single = c && &c->gameObject() == &rb->gameObject() &&
                   only.rel.getOrigin().length2() < 1e-12f &&
                   std::abs(only.rel.getRotation().getW()) > 1.0f - 1e-7f;
        if (b.single) b.singleCenter = c->center;
    }
    btCollisionShape* shape = solidless  ? static_cast<btCollisionShape*>(placeholder_.get())
                              : b.single ? colliders_.at(b.solids.front())->shape.shape.get()
                                         : static_cast<btCollisionShape*>(b.compound.get());
    if (mass > 0.0f) {
        if (solidless) {
            // A ball of half a metre: something finite to turn with.
            const btScalar i = 0.4f * mass * 0.25f;
            inertia = btVector3(i, i, i);
        } else {
            // From the compound either way, so a body turns the same whatever it collides as.
            b.compound->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_startWorldTransform = bodyFrame;
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (solidless)
        body.setCollisionFlags(body.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Dynamic bodies that stay slow for a while sleep and cost nearly nothing; the world
    // wakes them whenever code, a carrier, a force or a change of the scene touches them.
    // Kinematic bodies never sleep, so what rests on them is always woken as they move.
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setSleepingThresholds(kSleepSpeed, kSleepSpin);
    }
    b.tag = ObjectTag{.kind = ObjectTag::Kind::Body,
                      .id = b.id,
                      .ownerBody = b.id,
                      .layer = rb->gameObject().layer(),
                      .hasBody = true,
                      .dynamic = !b.kinematic,
                      .trigger = false,
                      .solidless = solidless,
                      .solids = &b.solids};
    body.setUserPointer(&b.tag);

    // Fast bodies are swept (continuous collision) so thin walls do not let them through.
    btVector3 lo, hi;
    if (!solidless) {
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        b.sweepRadius =
            std::max(0.02f, static_cast<float>(std::min({half.x(), half.y(), half.z()})) * 0.9f);
    }
    if (!b.kinematic) {
        body.setCcdMotionThreshold(b.sweepRadius);
        body.setCcdSweptSphereRadius(b.sweepRadius * 0.8f);
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(spin);
    }
    world_->addRigidBody(&body, 1, -1);
    b.inWorld = true;
    if (!rb->useGravity && !b.kinematic) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.from = b.to = bodyFrame;
    b.stepStart = bodyFrame;
    b.written = false;
    b.carrierSteps = 0;
    b.carrier.Reset();
    UpdateTriggerTags(b);
    for (std::uint32_t tid : b.triggers) {
        auto found = colliders_.find(tid);
        if (found == colliders_.end()) continue;
        ColliderEntry& e = *found->second;
        if (!e.object) continue;
        e.object->setWorldTransform(bodyFrame * e.rel);
        e.object->setInterpolationWorldTransform(bodyFrame * e.rel);
        e.tag.placedPass = dispatcher_->pass();
    }
}

}  // namespace sw
