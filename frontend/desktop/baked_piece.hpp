#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {

/// A vertex of a piece merged with others into one buffer: already in world space, with
/// the texture coordinates the mesh shader would have worked out from the piece's scale
/// and place (`vertex.uvAxes` is (-1, -1) so the shader keeps them as they are). `side`
/// is the edge texture's coordinates and 1 in z where the face runs up the piece's height.
struct BakedVertex {
    MeshVertex vertex;
    glm::vec3 side{0.0f};
};

/// For each object axis: how far along that axis (in the world, metres) a piece's faces
/// begin, so textures run on from one piece to the next.
glm::vec3 AxisStarts(const glm::mat4& model, const glm::vec3& scale);

/// Appends `geometry` as drawn at `model` with the object scale `scale` to `vertices` and
/// `indices` (indices count from the start of `vertices`).
void BakePiece(const MeshGeometry& geometry, const glm::mat4& model, const glm::vec3& scale,
               std::vector<BakedVertex>& vertices, std::vector<std::uint32_t>& indices);

/// Sets the vertex layout of BakedVertex on the bound vertex array and array buffer: that
/// of MeshVertex, and the edge coordinates at location 6.
void SetBakedVertexLayout();

}  // namespace sw
