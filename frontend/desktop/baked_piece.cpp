/*
 * Turns a piece's mesh into world-space vertices that can share one buffer with other pieces, and
 * describes that buffer to OpenGL. BakePiece asks AxisStarts where the piece begins along its own
 * axes, then moves each vertex and settles its texture coordinates on the CPU.
 * SetBakedVertexLayout records pointers into whatever buffer is bound, so binding comes first.
 */
#include "frontend/desktop/baked_piece.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/desktop/gpu_meshes.hpp"

namespace sw {

glm::vec3 AxisStarts(const glm::mat4& model, const glm::vec3& scale) {
    const glm::vec3 origin(model[3]);
    glm::vec3 starts;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis(model[i]);
        const float length = glm::length(axis);
        const glm::vec3 unit = length > 1e-6f ? axis / length : glm::vec3(0.0f);
        // An unrotated piece at x = 10 with scale 4 starts at 10 - 2 = 8; its neighbour at x = 14
        // starts at 12, just where this one ends.
        starts[i] = glm::dot(origin, unit) - 0.5f * std::abs(scale[i]);
    }
    return starts;
}

void BakePiece(const MeshGeometry& geometry, const glm::mat4& model, const glm::vec3& scale,
               std::vector<BakedVertex>& vertices, std::vector<std::uint32_t>& indices) {
    // The same sums as the mesh vertex shader does for a piece drawn on its own, so a
    // merged piece looks as it did.
    const glm::mat3 normalMatrix(glm::transpose(glm::inverse(model)));
    const glm::vec3 along = AxisStarts(model, scale);
    // Must be read before vertices are added: with 24 already there, the piece's index 0 becomes
    // 24.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : geometry.vertices) {
        BakedVertex out{.vertex = v};
        out.vertex.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
        out.vertex.normal = normalMatrix * v.normal;
        out.vertex.uvAxes = glm::vec2(-1.0f);
        if (v.uvAxes.x >= 0.0f) {
            const int ua = static_cast<int>(v.uvAxes.x), va = static_cast<int>(v.uvAxes.y);
            const glm::vec2 extent(scale[ua], scale[va]);
            // The shorter side is one texture tile, so a 4 by 1 face spans 4 tiles by 1; the floor
            // avoids dividing by zero.
            const float side = std::max(std::min(std::abs(extent.x), std::abs(extent.y)), 0.001f);
            out.vertex.uv = v.uv * glm::abs(extent) / side;
            out.vertex.uv.y += along[va] / side;
            if (ua == 1 || va == 1) {
                const bool heightFirst = ua == 1;
                // The face's other axis, not the height; the edge texture repeats every 4 metres
                // along it.
                const int k = heightFirst ? va : ua;
                const float t = heightFirst ? v.uv.y : v.uv.x;
                out.side = glm::vec3((t * std::abs(scale[k]) + along[k]) * 0.25f,
                                     v.position.y + 0.5f, 1.0f);
            }
        }
        vertices.push_back(out);
    }
    for (const std::uint32_t i : geometry.indices) indices.push_back(first + i);
}

void SetBakedVertexLayout() {
    SetMeshVertexLayout(sizeof(BakedVertex), offsetof(BakedVertex, vertex));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(BakedVertex)),
                          reinterpret_cast<void*>(offsetof(BakedVertex, side)));
}

}  // namespace sw
