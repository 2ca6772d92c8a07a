#pragma once

// Included only by platform/physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace sw::physics_detail {

/// Bullet's dispatcher, leaving alone the pairs whose answer cannot have changed. Bullet
/// skips a pair only when both sides sleep, and a trigger never sleeps: the level's fail
/// volume, with the debris that came to rest in it, had every such pair worked out again
/// each step, box against box, for an answer that could not change. Here a trigger is
/// still unless it was placed since the last pass, and anything else once it sleeps where
/// the last pass saw it. A trigger pair also stands while one side's bounds lie wholly
/// inside the other's box and every part already touches: a piston working inside its
/// obstacle zone, a coin inside the piston, are inside whatever the narrowphase says.
/// A pair met for the first time is always worked out, so its manifold comes to be as
/// before.
class StillPairDispatcher : public btCollisionDispatcher {
  public:
    explicit StillPairDispatcher(btCollisionConfiguration* config);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    /// The number of the coming pass (passes so far): what a trigger placed now is
    /// stamped with, so that pass looks at its pairs again.
    std::uint64_t pass() const { return pass_; }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool Still(const btCollisionObject& object) const;
    /// A trigger pair with one side inside the other's box, already touching throughout.
    bool StaysInside(btBroadphasePair& pair, const btCollisionObject& a,
                     const btCollisionObject& b);

    std::uint64_t pass_ = 0;
    btManifoldArray manifolds_;  ///< reused by StaysInside
};

}  // namespace sw::physics_detail
