#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "platform/physics/collider.hpp"

namespace sw::physics_detail {

/// A Bullet shape made from a collider's shape, with the mesh data it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

/// Builds the shape for `desc` at world scale `scale`. `movable` asks for a shape a moving
/// body can carry (triangle meshes become their convex hull). Null shape when the desc has
/// nothing to collide with (an empty mesh); `error` says why.
BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale, bool movable,
                      std::string& error);

}  // namespace sw::physics_detail
