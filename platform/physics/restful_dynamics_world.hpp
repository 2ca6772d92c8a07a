#pragma once

// Included only by platform/physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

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

    /// Sets aside, at a step's end, every set of sleeping bodies that rests on static
    /// objects and on each other alone. Set aside, a body keeps its place in the
    /// broadphase and its contacts, but the step's walks no longer visit it. It comes back,
    /// with the whole set it rests in, when it is woken, when something that moves comes
    /// near it or sweeps into it, and before any object is added or removed.
    void SetAsideSleepers();
    static bool IsAside(const btCollisionObject& object) { return object.getUserIndex2() > 0; }
    /// Bumped whenever bodies set aside come back.
    std::uint64_t returns() const { return returns_; }
    /// Told of each body as it is set aside and as it comes back, at once.
    std::function<void(btRigidBody&)> onSetAside, onBack;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void calculateSimulationIslands() override;

  private:
    class IslandManager;
    class PairWatch;
    /// Restores the full lists for Bullet's own adding and removing, then sets aside again.
    class Reshape;
    void BringBack(int set);
    /// Brings back the sets named by new pairs and those with a body that was woken.
    void BringBackWoken(bool scanAside);
    void FilterLists();
    void RestoreLists();
    /// Unites the islands of touching bodies, as Bullet's own walk, leaving out pairs with
    /// a body set aside: those are united only with their own set, which sleeps whole.
    void FindUnions(btSimulationIslandManager& islands);

    /// Bumped by every object added or removed.
    std::uint64_t objectsRevision_ = 0;
    /// Bumped by every change of the lists, added, removed or set aside.
    std::uint64_t listsRevision_ = 0;
    btAlignedObjectArray<btCollisionObject*> lively_;
    std::uint64_t livelyRevision_ = ~std::uint64_t{0};

    /// What a static or kinematic object's bounds were last worked out from, by its place
    /// in lively_: a moving obstacle that stood still this substep is not measured again.
    struct BoundsSeen {
        const btCollisionShape* shape = nullptr;
        btTransform pose = btTransform::getIdentity();
        btVector3 scaling{0, 0, 0}, min{0, 0, 0}, max{0, 0, 0};
        btScalar margin = 0;
        int revision = 0;
        /// The third user index, which the physics world counts up each time a part moves
        /// within its body: Bullet moves no revision for that.
        int partMoves = 0;
    };
    std::vector<BoundsSeen> boundsSeen_;
    btDbvtBroadphase* dbvt_ = nullptr;
    bool StillInBounds(const btCollisionObject& object, const BoundsSeen& seen) const;
    void KeepInStage(btBroadphaseProxy& proxy);

    // While anything is set aside, the lists as Bullet would hold them: the world's own
    // lists are these less what is set aside, in the same order, so islands, the solver
    // and every walk meet the other bodies in the order they would anyway.
    btAlignedObjectArray<btCollisionObject*> allObjects_;
    btAlignedObjectArray<btRigidBody*> allBodies_;
    bool allValid_ = false;
    int reshaping_ = 0;
    /// The sets aside by number (a body's second user index), and every body set aside.
    std::map<int, std::vector<btRigidBody*>> sets_;
    std::vector<btRigidBody*> aside_;
    int nextSet_ = 1;
    /// Sets named by pairs made since they were last brought back, in the order met.
    std::vector<int> called_;
    std::uint64_t returns_ = 0;
    /// How many sleepers could not be set aside when last tried, and the pairs then.
    std::size_t stuckSleepers_ = 0;
    int stuckPairs_ = -1;
    std::vector<btRigidBody*> sleepers_;
    std::vector<int> parent_;
    std::vector<char> blocked_;
    std::unique_ptr<PairWatch> watch_;
};

}  // namespace sw::physics_detail
