#include "platform/physics/still_pair_dispatcher.hpp"

#include "platform/physics/physics_world_impl.hpp"

namespace sw::physics_detail {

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

void StillPairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                       const btDispatcherInfo& info) {
    const auto& self = static_cast<const StillPairDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Both sides where they were when the pair was last worked out: its manifold holds.
    if (pair.m_algorithm && self.Still(*a) && self.Still(*b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace sw::physics_detail
