// Ray casts and sphere sweeps against the world as the last step (or change) left it.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/physics/bullet_math.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace sw {

using physics_detail::ObjectTag;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// What both kinds of query look through: triggers when asked, masked layers, and the
// caster's own object tree.
struct QueryFilter {
    // Both members are references, so a filter must not outlive the query it was built from.
    const PhysicsWorld::Impl& impl;
    const RayQuery& query;

    const Transform* OwnerTransform(const ObjectTag& tag) const {
        if (tag.kind == ObjectTag::Kind::Body) return nullptr;
        const auto* entry = impl.FindCollider(tag.id);
        const Collider* c = entry ? entry->collider.Get() : nullptr;
        return c ? &c->transform() : nullptr;
    }

    // A first pass over whole objects, before any shape is tested. What it lets through is checked
    // again per collider in Accept.
    bool Wants(const btCollisionObject* object) const {
        const ObjectTag* tag = impl.TagOf(object);
        if (!tag || tag->solidless) return false;
        if (tag->trigger && query.triggers == TriggerQuery::Ignore) return false;
        // A body returns before the layer test below, because its colliders can sit on objects
        // with different layers; Accept tests each one's layer.
        if (tag->kind == ObjectTag::Kind::Body) {
            // The caster's own body is passed by whole, before Bullet looks at its shapes.
            const Rigidbody* rb = impl.RigidbodyOf(tag->id);
            return !(rb && query.ignore &&
                     PhysicsWorld::Impl::IsUnder(rb->transform(), query.ignore));
        }
        // Bit n of the mask stands for layer n: with mask 5 (binary 101), layer 2 gives 1 and
        // passes, while layer 1 gives 0 and is looked through.
        return ((query.layerMask >> tag->layer) & 1u) != 0;
    }

    // The collider a hit names, or 0 when that collider is to be looked through.
    std::uint32_t Accept(const btCollisionObject* object, int childIndex) const {
        const std::uint32_t id = impl.ColliderIdAt(object, childIndex);
        const auto* entry = impl.FindCollider(id);
        const Collider* c = entry ? entry->collider.Get() : nullptr;
        // Id 0 doubles as "no hit", so a collider that is gone is looked through like a masked
        // one.
        if (!c) return 0;
        if (((query.layerMask >> c->gameObject().layer()) & 1u) == 0) return 0;
        if (PhysicsWorld::Impl::IsUnder(c->transform(), query.ignore)) return 0;
        return id;
    }
};

// Bullet finds ray hits on boxes by an iterative convex cast whose error grows with the
// box (a centimetre on a 1 km slab, enough to make wheels judder); boxes are intersected
// exactly instead. False when the ray misses or starts inside.
bool ExactBoxHit(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                 const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    // In the box's own frame its faces lie on the axes, so each axis can be clipped separately.
    // The pose only rotates and moves, so fractions along the segment are the same in both frames.
    const btVector3 a = pose.invXform(from), b = pose.invXform(to);
    const btVector3 d = b - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces never crosses them: it misses if it runs
        // outside them, and otherwise this axis sets no limit. This also avoids dividing by almost
        // zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        // Fractions at which the segment crosses the two faces. With half 1 and a run from -5 to
        // 5, d is 10, t0 is 0.4 and t1 is 0.6, so it enters at 0.4 through the -1 face and the
        // normal sign is -1.
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        // Moving towards negative values, the segment meets the positive face first, so the
        // crossings swap and the normal points the other way.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The latest entry over the three axes is where the segment is first inside all of them,
        // and that axis gives the hit face.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        // It has left one pair of faces before entering another, so it passes beside the box.
        if (enter > leave) return false;
    }
    // No face was crossed after the start, which is the case when the segment begins inside the
    // box: every t0 is then negative or zero.
    if (axis < 0) return false;
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Whether the segment from `from` to `to` passes through a box of bounds grown by a
// centimetre, far more than rounding moves a hit. A collider lies inside its bounds, so
// one whose bounds the ray misses cannot be hit, and testing it is left out.
bool RayMeetsBounds(const btVector3& from, const btVector3& to, const btVector3& low,
                    const btVector3& high) {
    constexpr btScalar kPad = 0.01f;
    const btVector3 d = to - from;
    // The same clipping as in ExactBoxHit, but bounds are already aligned with the world axes and
    // only a yes or no is needed. A start inside the bounds counts as meeting them.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = low[i] - kPad, hi = high[i] + kPad;
        if (std::abs(d[i]) < 1e-12f) {
            if (from[i] < lo || from[i] > hi) return false;
            continue;
        }
        btScalar t0 = (lo - from[i]) / d[i], t1 = (hi - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Finds the nearest accepted hit along two paths. Objects that are a single box are solved in
// needsCollision, which then returns false to keep Bullet from testing them; other shapes come
// back through addSingleResult. Both paths end in Offer, so `best` covers them together.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    // The best hit so far; boxes are tested while the broadphase hands them over, which
    // Bullet's interface only allows from a const member.
    mutable std::uint32_t colliderId = 0;
    mutable btScalar best = 1;
    mutable btVector3 normal{0, 0, 0};
    RayCallback(QueryFilter f, const btVector3& a, const btVector3& b)
        : filter(f), from(a), to(b) {}

    void Offer(std::uint32_t id, btScalar fraction, const btVector3& n) const {
        // The comparison is strict: of two equal hits the first offered stays, and a hit at the
        // very end of the segment (fraction 1) does not count.
        if (id == 0 || fraction >= best) return;
        best = fraction;
        colliderId = id;
        normal = n;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Wants(object)) return false;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 n;
        if (ExactBoxHit(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from,
                        to, fraction, n)) {
            // The object is one plain box, so there is no child to name and -1 is passed.
            Offer(filter.Accept(object, -1), fraction, n);
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const std::uint32_t id = filter.Accept(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray at its present length, so colliders
        // behind the refused one can still be found.
        if (id == 0) return m_closestHitFraction;
        btScalar fraction = r.m_hitFraction;
        // Bullet may report the normal in the object's space; it is then rotated into the world's.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        const btCollisionShape* hitShape = r.m_collisionObject->getCollisionShape();
        const auto* compound = hitShape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE
                                   ? static_cast<const btCompoundShape*>(hitShape)
                                   : nullptr;
        if (compound && child >= 0 && child < compound->getNumChildShapes() &&
            compound->getChildShape(child)->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // A child's transform is relative to its compound, so the two are multiplied to place
            // the box in the world. If the exact test finds no hit, Bullet's own fraction and
            // normal stand.
            const btTransform pose =
                r.m_collisionObject->getWorldTransform() * compound->getChildTransform(child);
            btScalar exact;
            btVector3 exactNormal;
            if (ExactBoxHit(*static_cast<const btBoxShape*>(compound->getChildShape(child)), pose,
                            from, to, exact, exactNormal)) {
                fraction = exact;
                n = exactNormal;
            }
        }
        Offer(id, fraction, n);
        // `best` may come from a box solved in needsCollision, which is const and cannot shorten
        // the ray itself. With a box at 0.3 and this hit at 0.5, Offer refuses the hit and the ray
        // is cut to 0.3.
        m_closestHitFraction = std::min(m_closestHitFraction, best);
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::uint32_t colliderId = 0;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const std::uint32_t id = filter.Accept(r.m_hitCollisionObject, child);
        // A refused or farther hit leaves the sweep's length alone, so the search goes on for a
        // nearer accepted one.
        if (id == 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        colliderId = id;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, Bullet gives this point in world space for convex sweeps, so unlike
        // the normal it needs no transform.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

void FillHit(const PhysicsWorld::Impl& impl, std::uint32_t id, const glm::vec3& point,
             const btVector3& normal, float distance, RaycastHit& hit) {
    const auto* entry = impl.FindCollider(id);
    hit.point = point;
    // A zero normal cannot be normalized without dividing by zero, so it is passed on as zero.
    hit.normal = normal.length2() > 0 ? ToGlm(normal.normalized()) : glm::vec3(0.0f);
    hit.distance = distance;
    hit.collider = entry ? entry->collider : Ref<Collider>();
    hit.rigidbody.Reset(hit.collider ? hit.collider->attachedRigidbody() : nullptr);
}

}  // namespace

bool PhysicsWorld::Impl::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance, RaycastHit& hit, const RayQuery& query) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too. An infinite distance would give
    // no usable end point.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    RefreshIfDirty();
    // Distances are in metres whatever the direction's length: direction (0,0,2) with maxDistance
    // 10 ends 10 m away, and a fraction of 0.25 means a hit at 2.5 m.
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
    RayCallback callback(QueryFilter{*this, query}, from, to);
    if (query.among) {
        // The few colliders gathered near the caster, each tested as the world would.
        const btTransform fromPose(btQuaternion::getIdentity(), from);
        const btTransform toPose(btQuaternion::getIdentity(), to);
        // The list holds plain pointers, so it must be used before any object in it is destroyed.
        for (const void* o : query.among->objects) {
            const auto* object = static_cast<const btCollisionObject*>(o);
            auto* proxy = const_cast<btBroadphaseProxy*>(object->getBroadphaseHandle());
            // rayTestSingle does not ask needsCollision itself, so it is called here. For a plain
            // box that call already records the hit and returns false, and the loop moves on.
            if (!proxy || !RayMeetsBounds(from, to, proxy->m_aabbMin, proxy->m_aabbMax) ||
                !callback.needsCollision(proxy))
                continue;
            btCollisionWorld::rayTestSingle(
                fromPose, toPose, const_cast<btCollisionObject*>(object),
                object->getCollisionShape(), object->getWorldTransform(), callback);
        }
    } else {
        world_->rayTest(from, to, callback);
    }
    // On a miss `hit` is left as the caller passed it.
    if (callback.colliderId == 0) return false;
    const float fraction = static_cast<float>(callback.best);
    FillHit(*this, callback.colliderId, origin + unit * (maxDistance * fraction), callback.normal,
            maxDistance * fraction, hit);
    return true;
}

void PhysicsWorld::Impl::GatherNear(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const RayQuery& query, RayCandidates& out) {
    RefreshIfDirty();
    struct Gather : btBroadphaseAabbCallback {
        QueryFilter filter;
        std::vector<const void*>& objects;
        Gather(QueryFilter f, std::vector<const void*>& o) : filter(f), objects(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Only the whole-object test runs here; Raycast applies Accept later. Objects this
            // query filters out are missing from the list, so rays using it should not ask for
            // more than it did.
            if (filter.Wants(object)) objects.push_back(object);
            return true;
        }
    };
    out.objects.clear();
    // The filter keeps a reference to this copy, so it has to be a named local that lives through
    // the broadphase call.
    RayQuery all = query;
    all.among = nullptr;
    Gather gather(QueryFilter{*this, all}, out.objects);
    // Covers center plus and minus halfExtents: center 0 and half 2 span -2 to 2 on an axis. A
    // later ray that runs beyond this box can miss colliders out there.
    broadphase_->aabbTest(ToBt(center - halfExtents), ToBt(center + halfExtents), gather);
}

bool PhysicsWorld::Impl::SphereCast(const glm::vec3& origin, float radius,
                                    const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                                    const RayQuery& query) {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    RefreshIfDirty();
    const glm::vec3 unit = direction / length;
    btSphereShape ball(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * maxDistance));
    SweepCallback callback(QueryFilter{*this, query});
    // Sweeps the whole world; query.among is not read here. The final zero allows no penetration
    // before a hit counts.
    world_->convexSweepTest(&ball, from, to, callback, 0.0f);
    if (callback.colliderId == 0) return false;
    const float fraction = static_cast<float>(callback.m_closestHitFraction);
    // The distance is how far the ball's centre travels, while the point is where its surface
    // touches. A ball of radius 0.5 sent 10 m towards a wall 4 m away stops at fraction 0.35:
    // distance 3.5, point 4 m out.
    FillHit(*this, callback.colliderId, ToGlm(callback.point), callback.normal,
            maxDistance * fraction, hit);
    return true;
}

}  // namespace sw
