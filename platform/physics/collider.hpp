#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/shape_field.hpp"

namespace sw {

class Rigidbody;

/// Triangles for mesh colliders, in the collider object's own space (metres).
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;
};

/// A collider's shape in its object's space before scale; what the physics world builds.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  ///< box edge lengths, metres
    float radius = 0.5f;   ///< sphere and capsule radius, metres
    float height = 2.0f;   ///< capsule end-to-end length, metres
    int axis = 1;          ///< capsule axis: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const CollisionMesh> mesh{};

    bool operator==(const ShapeDesc&) const = default;
};

/// A collision shape on a scene object. It moves with the nearest enabled Rigidbody on its
/// object or an ancestor, or is static without one. Any collider can be a trigger: it then
/// reports overlaps instead of pushing. Field changes take effect at the next physics step.
class Collider : public Component {
  public:
    /// Reports overlaps (OnTriggerEnter/Exit) instead of taking part in contacts.
    ShapeField<bool> isTrigger = false;
    /// Offset of the shape's centre from the object's origin, in its own space (metres).
    ShapeField<glm::vec3> center = glm::vec3(0.0f);

    /// The shape before the object's scale is applied.
    virtual ShapeDesc Shape() const = 0;

    /// The body this collider moves with: the nearest enabled Rigidbody on its object or
    /// an ancestor; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World position of the shape's centre, metres.
    glm::vec3 WorldCenter() const;
    /// Identity for ordering within one physics world; 0 while the collider is not in one.
    std::uint32_t physicsId() const { return physicsId_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    std::uint32_t physicsId_ = 0;
    // attachedRigidbody, as last looked up: asked for every hit and contact, it stays good
    // while no transform up the tree changed and no body came or went.
    mutable Ref<Rigidbody> body_;
    mutable std::uint64_t bodyStamp_ = 0;
    mutable std::uint64_t bodyEpoch_ = 0;
};

}  // namespace sw
