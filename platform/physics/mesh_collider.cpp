/*
 * Serves a mesh shape, solid or hull, from a shared mesh that is either given through SetMesh or
 * built from the blueprint lists on enable.
 */
#include "platform/physics/mesh_collider.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeFields::Changed();
}

void MeshCollider::OnEnable() {
    // An equal mesh is kept rather than rebuilt, because ShapeDesc compares meshes by pointer.
    // With no vertices, the mesh from SetMesh stays.
    if (!vertices.empty() &&
        (!mesh_ || mesh_->vertices != vertices || mesh_->triangles != triangles)) {
        mesh_ = std::make_shared<CollisionMesh>(CollisionMesh{vertices, triangles});
    }
    Collider::OnEnable();
}

ShapeDesc MeshCollider::Shape() const {
    return ShapeDesc{.kind = convex ? ShapeDesc::Kind::ConvexHull : ShapeDesc::Kind::TriangleMesh,
                     .mesh = mesh_};
}

SW_REGISTER_COMPONENT(MeshCollider) {
    t.Field("isTrigger", &MeshCollider::isTrigger)
        .Field("center", &MeshCollider::center)
        .Field("convex", &MeshCollider::convex)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
}

}  // namespace sw
