#include "platform/physics/collider.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {

Rigidbody* Collider::attachedRigidbody() const {
    // Asked for every ray hit and contact, so the components are walked in place rather
    // than gathered into a list first.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (component->destroyRequested()) continue;
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

void Collider::OnEnable() {
    PhysicsWorld::For(engine()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->RemoveCollider(*this);
}

}  // namespace sw
