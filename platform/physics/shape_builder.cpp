/*
 * Turns a collider's shape description and its object's world scale into a Bullet shape. Boxes,
 * spheres and capsules are sized directly, with a floor that keeps them from collapsing to
 * nothing. Mesh kinds are checked first, then become a convex hull or a static triangle mesh. When
 * a check fails, the result comes back with a null shape and the reason in the error text, so
 * callers test the shape before using it.
 */
#include "platform/physics/shape_builder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/bullet_math.hpp"

namespace sw::physics_detail {
namespace {

// Bullet keeps a skin of this width around shapes for stable contacts. Boxes and spheres
// keep it inside their surface; hulls and meshes grow by it, so theirs is kept small.
constexpr btScalar kBoxMargin = 0.04f;
constexpr btScalar kMeshMargin = 0.01f;
// Floor for half extents and radii, in metres, so a zero size or scale still gives a shape with
// volume.
constexpr float kMinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> MakeBox(const glm::vec3& size) {
    const glm::vec3 half = glm::max(glm::abs(size) * 0.5f, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A margin wider than half the thinnest edge would turn the box inside out.
    const float thinnest = std::min({half.x, half.y, half.z});
    // With a thinnest half extent of 0.02 the margin is 0.01; from 0.08 up it is the full 0.04.
    box->setMargin(std::min(kBoxMargin, static_cast<btScalar>(thinnest * 0.5f)));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    // Bullet wants the distance between the cap centres, while `height` spans the caps too: height
    // 2 with radius 0.5 gives 1. A height below the diameter gives 0, a ball.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scaleIn, bool movable,
                      std::string& error) {
    BuiltShape out;
    // Sizes need positive factors; mesh vertices below use the signed scale, so a mirrored object
    // keeps its mirrored form.
    const glm::vec3 scale = glm::abs(scaleIn);
    switch (desc.kind) {
        case ShapeDesc::Kind::Box:
            out.shape = MakeBox(desc.size * scale);
            break;
        case ShapeDesc::Kind::Sphere: {
            const float r =
                std::max(kMinExtent, std::abs(desc.radius) * std::max({scale.x, scale.y, scale.z}));
            out.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            const int axis = desc.axis;
            const float along = scale[axis];
            // The remainder picks the two axes beside the capsule's own: with axis 1 and scale (2,
            // 3, 1), the height grows by 3 and the radius by 2. The axis must be 0 to 2.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(kMinExtent, std::abs(desc.radius) * across);
            out.shape = MakeCapsule(r, std::abs(desc.height) * along, axis);
            break;
        }
        case ShapeDesc::Kind::ConvexHull:
        case ShapeDesc::Kind::TriangleMesh: {
            if (!desc.mesh || desc.mesh->vertices.empty()) {
                error = "the mesh has no vertices";
                return out;
            }
            const CollisionMesh& mesh = *desc.mesh;
            // Bullet's BVH triangle mesh is for static objects only, so a movable mesh takes the
            // hull path, which never looks at the triangles.
            const bool hull = desc.kind == ShapeDesc::Kind::ConvexHull || movable;
            if (hull) {
                auto shape = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update, done once after the loop instead of
                // for every point.
                for (const glm::vec3& v : mesh.vertices) shape->addPoint(ToBt(v * scaleIn), false);
                shape->recalcLocalAabb();
                shape->setMargin(kMeshMargin);
                out.shape = std::move(shape);
                break;
            }
            const int vertexCount = static_cast<int>(mesh.vertices.size());
            if (mesh.triangles.size() < 3 || mesh.triangles.size() % 3 != 0) {
                error = "the mesh needs three indices per triangle, got " +
                        std::to_string(mesh.triangles.size());
                return out;
            }
            // Bullet follows these indices unchecked, so a bad one would read outside the vertex
            // array.
            for (int index : mesh.triangles) {
                if (index < 0 || index >= vertexCount) {
                    error = "triangle index " + std::to_string(index) + " is outside the " +
                            std::to_string(vertexCount) + " vertices";
                    return out;
                }
            }
            out.vertices.reserve(mesh.vertices.size() * 3);
            for (const glm::vec3& v : mesh.vertices) {
                const glm::vec3 s = v * scaleIn;
                out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
            }
            out.indices = mesh.triangles;
            // The vertex array keeps bare pointers into the two vectors, so they must stay
            // unchanged while the shape lives. Moving the result is fine, as a moved vector keeps
            // its buffer.
            out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int),
                vertexCount, out.vertices.data(), 3 * sizeof(btScalar));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
            shape->setMargin(kMeshMargin);
            out.shape = std::move(shape);
            break;
        }
    }
    return out;
}

}  // namespace sw::physics_detail
