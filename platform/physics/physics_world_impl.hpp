#pragma once

// The physics world's inside, on Bullet. Included only by platform/physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/restful_dynamics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shape_builder.hpp"
#include "platform/physics/still_pair_dispatcher.hpp"

namespace sw {

namespace physics_detail {

/// What every Bullet object of ours carries as its user pointer: enough to filter pairs
/// in the broadphase without looking anything up.
struct ObjectTag {
    enum class Kind : std::uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    std::uint32_t id = 0;         ///< body id for Body, collider id otherwise
    std::uint32_t ownerBody = 0;  ///< the body it belongs to, 0 for static colliders
    int layer = 0;
    bool hasBody = false;  ///< belongs to a Rigidbody (dynamic or kinematic)
    bool dynamic = false;  ///< moved by forces and contacts
    bool trigger = false;
    bool solidless = false;  ///< a body without solid colliders: touches nothing
    /// The step in whose first substep the object lay asleep in a contact; its contacts
    /// are then held through the step's other substeps while it sleeps on.
    mutable std::uint64_t restingStep = 0;
    /// The first collision pass to see the object where it now is: set as a trigger is
    /// placed and as a body ends a substep in the step's walk (StillPairDispatcher).
    std::uint64_t placedPass = 0;
    /// For Body: its solid collider ids by compound child index (BodyEntry::solids), so
    /// contact points name their colliders without looking the body up.
    const std::vector<std::uint32_t>* solids = nullptr;
};

struct ColliderEntry {
    Ref<Collider> collider;
    /// The collider's object's transform: a component never changes its object.
    const Transform* transform = nullptr;
    std::uint32_t id = 0;
    ObjectTag tag;
    // The shape as built.
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};  ///< the collider's centre when its pose was last taken
    bool trigger = false;
    int layer = 0;
    bool built = false;
    /// The collider's object and its ancestors when its owner was last looked for.
    std::vector<const Transform*> chain;
    /// Chain stamps when the scale and, for static colliders, the pose were last taken.
    std::uint64_t scaleStamp = 0, poseStamp = 0;
    bool poseQueued = false;  ///< listed in posesToCheck_
    BuiltShape shape;
    std::uint32_t owner = 0;  ///< body id, 0 when static
    int child = -1;           ///< index in the owner's compound (solid colliders of bodies)
    btTransform rel = btTransform::getIdentity();  ///< pose in the owner's body frame
    /// The pose in the body frame as last worked out, and what it was worked out from (the
    /// chain's stamp, the centre and the body frame's bits; stamp 0: never). Most parts of a
    /// still obstacle give the same again every step.
    btTransform relSeen = btTransform::getIdentity();
    btTransform relFrame = btTransform::getIdentity();
    glm::vec3 relCenter{0.0f};
    std::uint64_t relStamp = 0;
    /// Own Bullet object: static solids (a btRigidBody) and triggers; null for compound children.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // A static solid whose transform moves becomes kinematic, so it pushes with velocity.
    bool moving = false;
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
};

struct BodyEntry {
    Ref<Rigidbody> rb;
    std::uint32_t id = 0;
    ObjectTag tag;
    std::unique_ptr<btCompoundShape> compound;
    /// Collides as its one solid's own shape rather than through the compound.
    bool single = false;
    glm::vec3 singleCenter{0.0f};  ///< that collider's centre when the body was built
    std::unique_ptr<btRigidBody> body;
    std::vector<std::uint32_t> solids;    ///< collider ids by compound child index
    std::vector<std::uint32_t> triggers;  ///< trigger collider ids that follow the body
    bool dirty = true;
    bool inWorld = false;
    // The body as built.
    float mass = 1.0f;
    glm::vec3 com{0.0f};
    bool kinematic = false;
    float sweepRadius = 0.1f;
    // Kinematic motion over the current step (body frames).
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    // What the last write-back left in the transform, to tell code moves from parent moves.
    bool written = false;
    glm::vec3 writtenPos{0.0f}, writtenLocalPos{0.0f};
    glm::quat writtenRot{1, 0, 0, 0}, writtenLocalRot{1, 0, 0, 0};
    Ref<Transform> writtenParent;
    /// The transform's stamp right after the last write-back: unchanged, nothing but the
    /// body itself has touched it since.
    std::uint64_t writtenStamp = 0;
    // The parent the body rides along with, and its motion over the last step.
    Ref<Transform> carrier;
    int carrierSteps = 0;
    glm::vec3 carrierPos{0.0f};
    glm::quat carrierRot{1, 0, 0, 0};
    glm::vec3 carrierSpin{0.0f};
    glm::vec3 carriedVelocity{0.0f};  ///< the carrier's velocity at the body, last step
    // Per step and substep.
    btTransform stepStart = btTransform::getIdentity();
    btVector3 preVelocity{0, 0, 0}, preSpin{0, 0, 0};
};

}  // namespace physics_detail

class PhysicsWorld::Impl {
  public:
    using ColliderEntry = physics_detail::ColliderEntry;
    using BodyEntry = physics_detail::BodyEntry;
    using ObjectTag = physics_detail::ObjectTag;

    Impl(Engine& engine, const PhysicsSettings& settings, CollisionMatrix& layers);
    ~Impl();

    // Structure (physics_world_impl.cpp).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    /// Brings Bullet's objects in line with the scene: owners, shapes, layers, body knobs.
    void Refresh();
    /// Before queries; never in the middle of a step, whose objects must hold still.
    void RefreshIfDirty() {
        if (structureDirty_ && !inStep_) Refresh();
    }
    void SetGravity(const glm::vec3& g);

    // The step (physics_step.cpp).
    void Step(double seconds);
    /// A body left out of the step's walks was pushed, woken or set during the step.
    void JoinStep(Rigidbody& rb);

    // Queries (physics_queries.cpp).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, const RayQuery& query);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance, RaycastHit& hit, const RayQuery& query);
    void GatherNear(const glm::vec3& center, const glm::vec3& halfExtents, const RayQuery& query,
                    RayCandidates& out);

    btRigidBody* BodyOf(std::uint32_t bodyId) const;
    /// Wakes every dynamic body (a change that may leave any of them unsupported).
    void WakeAll();
    const Rigidbody* RigidbodyOf(std::uint32_t bodyId) const {
        auto it = bodies_.find(bodyId);
        return it == bodies_.end() ? nullptr : it->second->rb.Get();
    }
    glm::vec3 VelocityAt(std::uint32_t colliderId, const glm::vec3& point) const;
    const ColliderEntry* FindCollider(std::uint32_t id) const;
    std::size_t colliderCount() const { return colliders_.size(); }
    /// Calls `fn(const Rigidbody&)` for every live body in the world.
    template <class Fn>
    void ForEachRigidbody(Fn&& fn) const {
        for (const auto& [id, b] : bodies_) {
            if (const Rigidbody* rb = b->rb.Get(); rb && b->body) fn(*rb);
        }
    }
    std::size_t bodyCount() const { return bodies_.size(); }
    bool AreTouching(std::uint32_t a, std::uint32_t b) const {
        return contacts_.IsTouching(physics_detail::PairKey::Of(a, b));
    }

    int AddSubstepListener(std::function<void(double)> listener);
    void RemoveSubstepListener(int id);

    // Shared by the parts.
    static btTransform ObjectFrame(const Transform& t);
    static btTransform ColliderPose(const Collider& c);
    static bool IsUnder(const Transform& t, const Transform* root);
    std::uint32_t ColliderIdAt(const btCollisionObject* object, int childIndex) const;
    const ObjectTag* TagOf(const btCollisionObject* object) const {
        return static_cast<const ObjectTag*>(object->getUserPointer());
    }
    bool LayersCollide(int a, int b) const;

  private:
    class PairFilter;

    // Structure helpers.
    Rigidbody* NearestBody(const Transform& from) const;
    void Detach(ColliderEntry& e);
    void Attach(ColliderEntry& e);
    void BuildOwnObject(ColliderEntry& e);
    void RemoveOwnObject(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void RemoveBodyObject(BodyEntry& b);
    void ReAddEverything();
    void SetStaticMoving(ColliderEntry& e);
    void UpdateTriggerTags(const BodyEntry& b);
    /// Freezes a body's contacts as it is set aside, or thaws them as it comes back.
    void FreezeContacts(const btRigidBody& body, bool freeze);

    // Step helpers.
    void PrepareStatics(float teleport);
    void PrepareKinematic(BodyEntry& b, Rigidbody& rb, float teleport);
    void PrepareDynamic(BodyEntry& b, Rigidbody& rb, double seconds);
    /// The kinematic body that carries whatever is parented under `parent`, if any.
    BodyEntry* KinematicCarrier(const Transform& parent);
    /// `b`'s object was just parented under `parent`: when a kinematic body carries it,
    /// takes the carrier's move of this step back out of its transform (keeping the
    /// body's physical pose when nothing else moved it) and primes the ride so the
    /// carrier's velocity applies in this step.
    void TakeCarrier(BodyEntry& b, Transform& t, Transform& parent);
    void UpdateChildren(BodyEntry& b, const btTransform& bodyFrame);
    /// Whether the step walks the body every substep: all but what sleeps set aside.
    bool Lively(const BodyEntry& b) const;
    /// Sleeps aside with nothing asked of it: the step passes it by.
    bool Undisturbed(const BodyEntry& b, const Rigidbody& rb) const;
    /// Lists again the bodies to walk, once bodies set aside came back mid-step.
    void ListAgain();
    void Unlist(BodyEntry& b);
    void MoveKinematics(float fraction);
    void ApplyImpulses(btRigidBody& body, Rigidbody& rb);
    void ApplyForces();
    void FollowBodies();
    void CollectTouching(bool firstSubstep);
    /// Settles, at the step's end, the resting pairs that the first substep left open.
    void QuietResting();
    void WriteBack();
    void SweepFastBodies();
    void Deliver(const std::vector<physics_detail::PairEvent>& events);
    /// The collider belongs to a dynamic body that is awake.
    bool Awake(const ColliderEntry& e) const;
    physics_detail::PairContact Snapshot(const btPersistentManifold& m, bool aIsBody0,
                                         bool trigger) const;
    btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point) const;

    Engine& engine_;
    PhysicsSettings settings_;
    CollisionMatrix& layers_;
    std::uint32_t layersRevision_ = 0;
    /// GameObject::layerRevision() when Refresh last read every collider's layer.
    std::uint64_t objectLayersSeen_ = ~std::uint64_t{0};
    /// ShapeFields::revision() when Refresh last read every collider's shape.
    std::uint64_t shapesSeen_ = ~std::uint64_t{0};

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<physics_detail::StillPairDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<physics_detail::RestfulDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btSphereShape> placeholder_;  // shape of bodies without solid colliders

    // Ordered by id, so every walk over them (and so the whole step) is repeatable.
    std::map<std::uint32_t, std::unique_ptr<ColliderEntry>> colliders_;
    std::map<std::uint32_t, std::unique_ptr<BodyEntry>> bodies_;
    /// The same colliders and bodies in id order as flat lists, for the walks of every
    /// step and substep.
    std::vector<ColliderEntry*> colliderList_;
    std::vector<BodyEntry*> bodyList_;
    /// The bodies the step walks every substep, in id order but for those that joined.
    std::vector<BodyEntry*> awake_;
    std::uint64_t returnsSeen_ = 0;
    std::uint32_t nextColliderId_ = 1;
    std::uint32_t nextBodyId_ = 1;
    bool structureDirty_ = true;
    bool bodiesChanged_ = true;
    std::vector<std::uint32_t> movingStatics_;  // static solids turned kinematic, by id
    /// Colliders whose chain of transforms (or centre) changed since the last step, by id.
    std::vector<std::uint32_t> posesToCheck_;
    bool inStep_ = false;
    int stillLeaves_ = 0;  ///< leaves of Bullet's tree of unmoving objects when last built
    /// A solid went away: sleeping bodies are woken at the next step in case it held them.
    bool wakeAll_ = false;

    physics_detail::ContactTracker contacts_;
    // Manifolds with nothing awake at the step's first substep, and their touching pairs.
    /// Counts steps, for ObjectTag::restingStep.
    std::uint64_t stepCount_ = 0;
    std::vector<physics_detail::PairKey> resting_;
    /// Bumped by every change to which Bullet object or compound child stands for which
    /// collider, or to the objects in the world.
    std::uint64_t structureRevision_ = 0;
    /// A resting manifold as read at a step's first substep: its touching pairs, in the
    /// order they were touched, are restingKeys_[first, first + count).
    struct RestingRead {
        const btPersistentManifold* manifold;
        const btCollisionObject* body0;
        const btCollisionObject* body1;
        std::uint32_t first, count;
    };
    // This step's reads (by manifold) and the last step's, with the revision they hold for.
    std::vector<RestingRead> restingReads_, lastRestingReads_;
    std::vector<physics_detail::PairKey> restingKeys_, lastRestingKeys_;
    std::uint64_t restingReadsRevision_ = ~std::uint64_t{0};
    /// This step's reads taken over from the last step, by index in restingReads_.
    std::vector<std::uint32_t> quietReads_;
    bool sortedReads_ = true;
    std::vector<std::pair<int, std::function<void(double)>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace sw
