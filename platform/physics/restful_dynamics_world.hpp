#pragma once

// Included only by platform/physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace sw::physics_detail {

/// Bullet's world with its per-step walks cut down to what can change. Bullet visits every
/// collision object of the world several times a substep (bounds, islands, kinematic
/// velocities) and predicts every body, asleep or not; a level's scenery never moves and
/// its debris mostly sleeps, so those walks cost more than the few objects that move. The
/// walks here visit the same objects in the same order and leave every object as Bullet's
/// own would, so runs come out bit for bit as before.
class RestfulDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    RestfulDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config);
    ~RestfulDynamicsWorld() override;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

    /// The objects that can move or change, in the world's order: everything but static
    /// objects that sleep, which only adding or removing an object can change.
    const btAlignedObjectArray<btCollisionObject*>& lively();

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

  private:
    class IslandManager;
    /// Bumped by every object added or removed.
    std::uint64_t objectsRevision_ = 0;
    btAlignedObjectArray<btCollisionObject*> lively_;
    std::uint64_t livelyRevision_ = ~std::uint64_t{0};
};

}  // namespace sw::physics_detail
