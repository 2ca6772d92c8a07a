#include "platform/physics/restful_dynamics_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace sw::physics_detail {

/// Bullet's island bookkeeping walks every object twice a substep to number the bodies
/// and to leave static objects marked as belonging to no island. Sleeping statics keep
/// those marks from one walk to the next (nothing else writes them), so after a full walk
/// when the objects change, only the lively ones are walked.
class RestfulDynamicsWorld::IslandManager : public btSimulationIslandManager {
  public:
    explicit IslandManager(RestfulDynamicsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
        // Walked whole in the first substep after objects came or went, so the statics
        // that joined carry the marks as well.
        full_ = world_.objectsRevision_ != walkedRevision_;
        walkedRevision_ = world_.objectsRevision_;
        if (full_) {
            btSimulationIslandManager::updateActivationState(collisionWorld, dispatcher);
            return;
        }
        const btAlignedObjectArray<btCollisionObject*>& lively = world_.lively();
        int index = 0;
        for (int i = 0; i < lively.size(); ++i) {
            btCollisionObject* object = lively[i];
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        findUnions(dispatcher, collisionWorld);
    }

    void storeIslandActivationState(btCollisionWorld* collisionWorld) override {
        if (full_) {
            btSimulationIslandManager::storeIslandActivationState(collisionWorld);
            return;
        }
        const btAlignedObjectArray<btCollisionObject*>& lively = world_.lively();
        btUnionFind& islands = getUnionFind();
        int index = 0;
        for (int i = 0; i < lively.size(); ++i) {
            btCollisionObject* object = lively[i];
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(islands.find(index));
                islands.getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

  private:
    RestfulDynamicsWorld& world_;
    std::uint64_t walkedRevision_ = ~std::uint64_t{0};
    bool full_ = true;
};

RestfulDynamicsWorld::RestfulDynamicsWorld(btDispatcher* dispatcher,
                                           btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver,
                                           btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Bullet made its own manager and frees it only when it owns it: ours replaces it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(IslandManager), 16);
    m_islandManager = new (memory) IslandManager(*this);
    m_ownsIslandManager = true;
}

RestfulDynamicsWorld::~RestfulDynamicsWorld() = default;

void RestfulDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    ++objectsRevision_;
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void RestfulDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    ++objectsRevision_;
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void RestfulDynamicsWorld::addRigidBody(btRigidBody* body) {
    ++objectsRevision_;
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void RestfulDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    ++objectsRevision_;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void RestfulDynamicsWorld::removeRigidBody(btRigidBody* body) {
    ++objectsRevision_;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

const btAlignedObjectArray<btCollisionObject*>& RestfulDynamicsWorld::lively() {
    if (livelyRevision_ != objectsRevision_) {
        lively_.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!object->isStaticObject() || object->isActive()) lively_.push_back(object);
        }
        livelyRevision_ = objectsRevision_;
    }
    return lively_;
}

void RestfulDynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    const btAlignedObjectArray<btCollisionObject*>& objects = lively();
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->isActive()) updateSingleAabb(objects[i]);
    }
}

void RestfulDynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Each kinematic body's velocity comes from its own two poses alone, so the order of
    // the walk does not matter; every kinematic body is a non-static one.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);
        }
    }
}

// A sleeping body has no velocity, so once predicted after it fell asleep the prediction
// comes out the same, bit for bit, every time after: the repeats are skipped. Level
// debris lies asleep most of a run, and this was its largest share of a resting step.
void RestfulDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // A body's third user index marks "predicted once while asleep"; nothing else uses it.
    constexpr int kPredictedAsleep = 1;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        if (body->isActive()) {
            body->setUserIndex3(0);
        } else if (body->getUserIndex3() == kPredictedAsleep) {
            continue;
        } else {
            body->setUserIndex3(kPredictedAsleep);
        }
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

}  // namespace sw::physics_detail
