#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/ref.hpp"
#include "platform/physics/physics_types.hpp"

namespace sw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What OnCollisionEnter receives: the other side of a new contact, seen from the
/// receiving object.
class Collision {
  public:
    Collision() = default;
    Collision(Collider& other, std::vector<ContactPoint> contacts, glm::vec3 relativeVelocity);

    /// The other collider.
    Collider* collider() const { return collider_.Get(); }
    /// The other collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    /// The body the other collider moves with; null for a static collider.
    Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    /// Where the shapes touch; normals point from the other collider towards this one.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    /// Velocity of the other side relative to this one at the first contact, just before
    /// they met (m/s).
    glm::vec3 relativeVelocity() const { return relativeVelocity_; }

  private:
    Ref<Collider> collider_;
    Ref<Rigidbody> rigidbody_;
    std::vector<ContactPoint> contacts_;
    glm::vec3 relativeVelocity_{0.0f};
};

}  // namespace sw
