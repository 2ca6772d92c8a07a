#include "platform/physics/restful_dynamics_world.hpp"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace sw::physics_detail {

/// Bullet's island bookkeeping walks every object twice a substep to number the bodies
/// and to leave static objects marked as belonging to no island. Sleeping statics keep
/// those marks from one walk to the next (nothing else writes them), so after a full walk
/// when the objects change, only the lively ones are walked.
class RestfulDynamicsWorld::IslandManager : public btSimulationIslandManager {
  public:
    explicit IslandManager(RestfulDynamicsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher*) override {
        // Walked whole in the first substep after objects came or went, so the statics
        // that joined carry the marks as well.
        full_ = world_.objectsRevision_ != walkedRevision_;
        walkedRevision_ = world_.objectsRevision_;
        const btAlignedObjectArray<btCollisionObject*>& objects =
            full_ ? collisionWorld->getCollisionObjectArray() : world_.lively();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        world_.FindUnions(*this);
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

/// Hears of every pair the broadphase makes, so a body set aside comes back as soon as
/// something that moves comes near it, before the pair is ever looked at.
class RestfulDynamicsWorld::PairWatch : public btOverlappingPairCallback {
  public:
    explicit PairWatch(RestfulDynamicsWorld& world) : world_(world) {}
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Call(*a, *b);
        Call(*b, *a);
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*, btDispatcher*) override {
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

  private:
    // Statics cannot wake what sleeps: only what moves calls a set back.
    void Call(const btCollisionObject& aside, const btCollisionObject& other) {
        if (IsAside(aside) && !other.isStaticObject()) world_.called_.push_back(aside.getUserIndex2());
    }
    RestfulDynamicsWorld& world_;
};

/// Bullet adds and removes by its own lists (removing swaps the last object into the
/// gap): while it does, the lists are whole again, so they stay what they would be had
/// nothing ever been set aside.
class RestfulDynamicsWorld::Reshape {
  public:
    Reshape(RestfulDynamicsWorld& world, btCollisionObject* leaving) : world_(world) {
        if (leaving && IsAside(*leaving)) world_.BringBack(leaving->getUserIndex2());
        if (world_.reshaping_++ == 0) world_.RestoreLists();
        ++world_.objectsRevision_;
        ++world_.listsRevision_;
    }
    ~Reshape() {
        if (--world_.reshaping_ != 0) return;
        world_.FilterLists();
        // A newcomer may have come down beside something set aside.
        world_.BringBackWoken(false);
    }
    Reshape(const Reshape&) = delete;
    Reshape& operator=(const Reshape&) = delete;

  private:
    RestfulDynamicsWorld& world_;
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
    watch_ = std::make_unique<PairWatch>(*this);
    dbvt_ = dynamic_cast<btDbvtBroadphase*>(broadphase);
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(watch_.get());
}

RestfulDynamicsWorld::~RestfulDynamicsWorld() {
    // Bullet's own teardown walks its lists and tells the pair cache as proxies go.
    getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    RestoreLists();
}

void RestfulDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    Reshape reshape(*this, nullptr);
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void RestfulDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    Reshape reshape(*this, object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void RestfulDynamicsWorld::addRigidBody(btRigidBody* body) {
    Reshape reshape(*this, nullptr);
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void RestfulDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    Reshape reshape(*this, nullptr);
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void RestfulDynamicsWorld::removeRigidBody(btRigidBody* body) {
    Reshape reshape(*this, body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void RestfulDynamicsWorld::RestoreLists() {
    if (!allValid_) return;
    m_collisionObjects = allObjects_;
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(i);
    m_nonStaticRigidBodies = allBodies_;
    allValid_ = false;
    ++listsRevision_;
}

void RestfulDynamicsWorld::FilterLists() {
    if (aside_.empty()) {
        RestoreLists();
        return;
    }
    if (!allValid_) {
        allObjects_ = m_collisionObjects;
        allBodies_ = m_nonStaticRigidBodies;
        allValid_ = true;
    }
    m_collisionObjects.resize(0);
    for (int i = 0; i < allObjects_.size(); ++i) {
        btCollisionObject* object = allObjects_[i];
        if (IsAside(*object)) {
            object->setWorldArrayIndex(-1);
            continue;
        }
        object->setWorldArrayIndex(m_collisionObjects.size());
        m_collisionObjects.push_back(object);
    }
    m_nonStaticRigidBodies.resize(0);
    for (int i = 0; i < allBodies_.size(); ++i) {
        if (!IsAside(*allBodies_[i])) m_nonStaticRigidBodies.push_back(allBodies_[i]);
    }
    ++listsRevision_;
}

void RestfulDynamicsWorld::BringBack(int set) {
    auto it = sets_.find(set);
    if (it == sets_.end()) return;
    for (btRigidBody* body : it->second) {
        body->setUserIndex2(-1);
        if (onBack) onBack(*body);
    }
    sets_.erase(it);
    std::erase_if(aside_, [](const btRigidBody* body) { return !IsAside(*body); });
    ++returns_;
    if (reshaping_ == 0) FilterLists();
}

void RestfulDynamicsWorld::BringBackWoken(bool scanAside) {
    if (aside_.empty()) {
        called_.clear();
        return;
    }
    if (scanAside) {
        // Woken by code (a push, a pose or velocity set, a change of the scene).
        for (const btRigidBody* body : aside_) {
            if (body->isActive()) called_.push_back(body->getUserIndex2());
        }
    }
    for (std::size_t i = 0; i < called_.size(); ++i) BringBack(called_[i]);
    called_.clear();
}

void RestfulDynamicsWorld::FindUnions(btSimulationIslandManager& islands) {
    btOverlappingPairCache* cache = getPairCache();
    const int count = cache->getNumOverlappingPairs();
    if (count == 0) return;
    const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    btUnionFind& unions = islands.getUnionFind();
    for (int i = 0; i < count; ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!a || !b || !a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
        if (IsAside(*a) || IsAside(*b)) continue;
        unions.unite(a->getIslandTag(), b->getIslandTag());
    }
}

void RestfulDynamicsWorld::SetAsideSleepers() {
    sleepers_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING && !body->isStaticOrKinematicObject() &&
            body->mergesSimulationIslands()) {
            sleepers_.push_back(body);
        }
    }
    if (sleepers_.empty()) {
        stuckSleepers_ = 0;
        return;
    }
    btOverlappingPairCache* cache = getPairCache();
    const int count = cache->getNumOverlappingPairs();
    // Those that could not go last time cannot now, unless sleepers or pairs changed.
    if (sleepers_.size() == stuckSleepers_ && count == stuckPairs_) return;

    // Sleepers are numbered through their second user index for the walk over the pairs.
    const int n = static_cast<int>(sleepers_.size());
    for (int i = 0; i < n; ++i) sleepers_[i]->setUserIndex2(-2 - i);
    auto indexOf = [](const btCollisionObject* o) {
        const int mark = o->getUserIndex2();
        return mark <= -2 ? -2 - mark : -1;
    };
    parent_.resize(n);
    for (int i = 0; i < n; ++i) parent_[i] = i;
    auto find = [this](int i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    };
    blocked_.assign(n, 0);
    const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
    for (int p = 0; p < count; ++p) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[p].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[p].m_pProxy1->m_clientObject);
        const int ia = indexOf(a), ib = indexOf(b);
        if (ia >= 0 && ib >= 0) {
            parent_[find(ia)] = find(ib);
        } else if (ia >= 0) {
            if (!b->isStaticObject()) blocked_[ia] = 1;
        } else if (ib >= 0) {
            if (!a->isStaticObject()) blocked_[ib] = 1;
        }
    }
    // A set sleeping beside anything that moves, or could, stays: Bullet must go on
    // seeing the pair to wake it in time.
    for (int i = 0; i < n; ++i) {
        if (blocked_[i]) blocked_[find(i)] = 1;
    }
    std::size_t stuck = 0;
    std::map<int, int> setOfRoot;
    for (int i = 0; i < n; ++i) {
        const int root = find(i);
        if (blocked_[root]) {
            sleepers_[i]->setUserIndex2(-1);
            ++stuck;
            continue;
        }
        auto [it, fresh] = setOfRoot.try_emplace(root, nextSet_);
        if (fresh) ++nextSet_;
        sleepers_[i]->setUserIndex2(it->second);
        sets_[it->second].push_back(sleepers_[i]);
        aside_.push_back(sleepers_[i]);
        if (onSetAside) onSetAside(*sleepers_[i]);
    }
    stuckSleepers_ = stuck == 0 ? 0 : sleepers_.size();
    stuckPairs_ = stuck == 0 ? -1 : count;
    if (!setOfRoot.empty()) FilterLists();
}

void RestfulDynamicsWorld::calculateSimulationIslands() {
    // A fast body's sweep may meet a body set aside before any pair does; the island
    // walk that follows must find it back in the lists.
    if (!aside_.empty()) {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            const btPersistentManifold* m = m_predictiveManifolds[i];
            if (IsAside(*m->getBody0())) called_.push_back(m->getBody0()->getUserIndex2());
            if (IsAside(*m->getBody1())) called_.push_back(m->getBody1()->getUserIndex2());
        }
    }
    BringBackWoken(false);
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

const btAlignedObjectArray<btCollisionObject*>& RestfulDynamicsWorld::lively() {
    if (livelyRevision_ != listsRevision_) {
        lively_.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!object->isStaticObject() || object->isActive()) lively_.push_back(object);
        }
        livelyRevision_ = listsRevision_;
        boundsSeen_.assign(static_cast<std::size_t>(lively_.size()), BoundsSeen{});
    }
    return lively_;
}

namespace {

int RevisionOf(const btCollisionShape& shape) {
    // A compound's bounds change with its children, which its revision counts.
    if (shape.isCompound()) return static_cast<const btCompoundShape&>(shape).getUpdateRevision();
    return 0;
}

}  // namespace

bool RestfulDynamicsWorld::StillInBounds(const btCollisionObject& object,
                                         const BoundsSeen& seen) const {
    const btCollisionShape* shape = object.getCollisionShape();
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const btTransform& pose = object.getWorldTransform();
    return seen.shape == shape && proxy && pose.getOrigin() == seen.pose.getOrigin() &&
           pose.getBasis() == seen.pose.getBasis() && shape->getLocalScaling() == seen.scaling &&
           shape->getMargin() == seen.margin && RevisionOf(*shape) == seen.revision &&
           object.getUserIndex3() == seen.partMoves && proxy->m_aabbMin == seen.min && proxy->m_aabbMax == seen.max;
}

void RestfulDynamicsWorld::KeepInStage(btBroadphaseProxy& handle) {
    // What the broadphase does with bounds equal to the ones it holds: the leaf already
    // contains them, so only the proxy's stage moves on, which keeps it in the moving
    // tree exactly as measuring it again would.
    auto& proxy = static_cast<btDbvtProxy&>(handle);
    btDbvtBroadphase& bp = *dbvt_;
    ++bp.m_updates_call;
    btDbvtProxy*& from = bp.m_stageRoots[proxy.stage];
    if (proxy.links[0]) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        from = proxy.links[1];
    }
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
    btDbvtProxy*& to = bp.m_stageRoots[bp.m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to) to->links[0] = &proxy;
    to = &proxy;
    proxy.stage = bp.m_stageCurrent;
}

void RestfulDynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        if (!allValid_) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        for (int i = 0; i < allObjects_.size(); ++i) updateSingleAabb(allObjects_[i]);
        return;
    }
    const btAlignedObjectArray<btCollisionObject*>& objects = lively();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (!object->isActive()) continue;
        // A body's bounds reach ahead along its motion: only what cannot be swept is kept.
        if (!dbvt_ || !object->isStaticOrKinematicObject()) {
            updateSingleAabb(object);
            continue;
        }
        BoundsSeen& seen = boundsSeen_[static_cast<std::size_t>(i)];
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (proxy && static_cast<btDbvtProxy*>(proxy)->stage != btDbvtBroadphase::STAGECOUNT &&
            StillInBounds(*object, seen)) {
            KeepInStage(*proxy);
            continue;
        }
        updateSingleAabb(object);
        const btCollisionShape* shape = object->getCollisionShape();
        if (!proxy || !shape) {
            seen = BoundsSeen{};
            continue;
        }
        seen = {shape,
                object->getWorldTransform(),
                shape->getLocalScaling(),
                proxy->m_aabbMin,
                proxy->m_aabbMax,
                shape->getMargin(),
                RevisionOf(*shape),
                object->getUserIndex3()};
    }
}

void RestfulDynamicsWorld::saveKinematicState(btScalar timeStep) {
    // The first thing of every substep, before gravity: what was woken or came near since
    // the last one is back in the lists in time.
    BringBackWoken(true);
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
