#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/mesh_renderer.hpp"

namespace sw {

/// One vertex of a primitive. `uvAxes` names the object axes (0 x, 1 y, 2 z) that the
/// face's u and v run along, so the shader can keep texels square on a stretched box
/// (−1: the shape is round and keeps its UVs as they are). Built meshes paint each face
/// through `color` and give it a `finish`: gloss (0 matte .. 1 lacquer) and glow (0 lit ..
/// 1 a lamp); the primitives stay white and matte so their material alone decides.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec2 uvAxes;
    glm::vec3 color{1.0f};
    glm::vec2 finish{0.0f};
};

/// Triangles of a primitive, wound counter-clockwise about the outward normal.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The vertices and triangles of a built-in mesh, in its unit size (see PrimitiveMesh).
MeshGeometry BuildPrimitive(PrimitiveMesh mesh);

}  // namespace sw
