/*
 * Builds the contact report handed to collision hooks, keeping the other collider and its body as
 * Ref handles whose Get result is checked for null before use.
 */
#include "platform/physics/collision.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace sw {

// The body is looked up once, here, so rigidbody() does not follow a later reattachment.
Collision::Collision(Collider& other, std::vector<ContactPoint> contacts,
                     glm::vec3 relativeVelocity)
    : collider_(&other),
      rigidbody_(other.attachedRigidbody()),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

GameObject* Collision::gameObject() const {
    Collider* c = collider_.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = collider_.Get();
    return c ? &c->transform() : nullptr;
}

}  // namespace sw
