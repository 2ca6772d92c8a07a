#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider.hpp"

namespace sw {

/// A triangle mesh, or the convex hull of its vertices when `convex` is set. Bodies that
/// move under physics (non-kinematic) need convex meshes; a triangle mesh on one is treated
/// as its hull. The `vertices`/`triangles` fields are read when the collider is enabled;
/// later changes go through SetMesh.
class MeshCollider : public Collider {
  public:
    /// Use the convex hull of the vertices instead of the triangles.
    ShapeField<bool> convex = false;
    /// Vertices in the object's space, metres (blueprint data).
    std::vector<glm::vec3> vertices;
    /// Three indices into `vertices` per triangle (blueprint data).
    std::vector<int> triangles;

    /// Uses a shared mesh instead of the `vertices`/`triangles` fields.
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

    ShapeDesc Shape() const override;
    void OnEnable() override;

  private:
    // Held by pointer so the world can tell an unchanged mesh without comparing triangles.
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace sw
