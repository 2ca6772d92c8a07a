/*
 * Ties a collider to its physics world while it is enabled, and finds the body it belongs to: the
 * nearest active Rigidbody on its own object or an ancestor.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {

Rigidbody* Collider::attachedRigidbody() const {
    const std::uint64_t stamp = transform().chainStamp();
    const std::uint64_t epoch = Rigidbody::Epoch();
    // The last answer, null included, is reused until the transform chain's stamp or the Rigidbody
    // epoch changes, which saves the walk.
    if (bodyStamp_ == stamp && bodyEpoch_ == epoch) return body_.Get();
    Rigidbody* found = nullptr;
    for (const Transform* t = &transform(); t && !found; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            // A body about to be destroyed is skipped, so the search can go on to a parent's.
            if (component->destroyRequested()) continue;
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->isActiveAndEnabled()) {
                found = rb;
                break;
            }
        }
    }
    body_.Reset(found);
    bodyStamp_ = stamp;
    bodyEpoch_ = epoch;
    return found;
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

void Collider::OnEnable() {
    PhysicsWorld::For(engine()).AddCollider(*this);
}

void Collider::OnDisable() {
    // Uses Find, not For, and does nothing when there is no world.
    if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->RemoveCollider(*this);
}

}  // namespace sw
