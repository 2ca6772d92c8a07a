#include "platform/physics/still_pair_dispatcher.hpp"

#include "platform/physics/physics_world_impl.hpp"

namespace sw::physics_detail {
namespace {

bool IsTrigger(const btCollisionObject& object) {
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    return tag && tag->trigger;
}

// Whether the bounds of `inner` (its broadphase box, padded, of this pass) lie wholly
// inside the box shape of `box`: then the two overlap, whatever `inner`'s shape is.
bool InsideBox(const btCollisionObject& box, const btCollisionObject& inner) {
    const btCollisionShape* shape = box.getCollisionShape();
    const btBroadphaseProxy* proxy = inner.getBroadphaseHandle();
    if (!proxy || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btVector3 centre = (proxy->m_aabbMin + proxy->m_aabbMax) * btScalar(0.5);
    const btVector3 extent = (proxy->m_aabbMax - proxy->m_aabbMin) * btScalar(0.5);
    const btTransform& frame = box.getWorldTransform();
    const btVector3 local = (centre - frame.getOrigin()) * frame.getBasis();
    for (int i = 0; i < 3; ++i) {
        const btVector3 axis = frame.getBasis().getColumn(i);
        const btScalar reach = btFabs(axis.x()) * extent.x() + btFabs(axis.y()) * extent.y() +
                               btFabs(axis.z()) * extent.z();
        if (btFabs(local[i]) + reach > half[i]) return false;
    }
    return true;
}

int Parts(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) return static_cast<const btCompoundShape*>(shape)->getNumChildShapes();
    return shape->isConvex() ? 1 : 0;
}

}  // namespace

StillPairDispatcher::StillPairDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
    setNearCallback(&StillPairDispatcher::NearCallback);
}

void StillPairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                    const btDispatcherInfo& info,
                                                    btDispatcher* dispatcher) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    ++pass_;
}

bool StillPairDispatcher::Still(const btCollisionObject& object) const {
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    if (tag && tag->trigger) return tag->placedPass < pass_;
    // A body that fell asleep in the last pass's step moved after that pass looked.
    return !object.isActive() && (!tag || tag->placedPass < pass_);
}

bool StillPairDispatcher::StaysInside(btBroadphasePair& pair, const btCollisionObject& a,
                                      const btCollisionObject& b) {
    if (!IsTrigger(a) && !IsTrigger(b)) return false;
    const btCollisionObject* inner = InsideBox(a, b) ? &b : InsideBox(b, a) ? &a : nullptr;
    if (!inner) return false;
    // Each part of what is inside must touch already, so the manifolds answer as a fresh
    // look would; a part that came in this step has no touching point yet.
    const int parts = Parts(*inner);
    if (parts == 0) return false;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    int touching = 0;
    for (int i = 0; i < manifolds_.size(); ++i) {
        const btPersistentManifold& m = *manifolds_[i];
        for (int p = 0; p < m.getNumContacts(); ++p) {
            if (m.getContactPoint(p).getDistance() <= 0) {
                ++touching;
                break;
            }
        }
    }
    return touching >= parts;
}

void StillPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
    auto& self = static_cast<StillPairDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Both sides where they were when the pair was last worked out: its manifold holds.
    if (pair.m_algorithm && self.Still(*a) && self.Still(*b)) return;
    if (pair.m_algorithm && self.StaysInside(pair, *a, *b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace sw::physics_detail
