/*
 * Bakes primitive meshes into shared vertex and index arrays with BakePiece and checks the result
 * against the model matrix that placed them. Three tests use the same two road slabs laid end to
 * end, and split the arrays in half to tell the pieces apart. Positions, normals and indices are
 * compared with the source mesh, while both sets of texture coordinates are checked where vertices
 * of the two pieces coincide at the joint. A wedge under uneven scale covers sloped normals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

#include "frontend/desktop/baked_piece.hpp"

namespace sw {
namespace {

// A road slab 8 m wide, 0.5 m thick and 10 m long whose centre is `along` metres down a
// line turned 30 degrees from +z.
constexpr float kTurn = 30.0f;
const glm::vec3 kSlab(8.0f, 0.5f, 10.0f);

// The matrix scales first, then turns, then moves, so the size applies along the slab's own axes.
// With along = 10 the centre shifts by (5, 0, 8.66) from (3, 1, -4), to (8, 1, 4.66).
glm::mat4 SlabAt(float along) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(kTurn), glm::vec3(0, 1, 0));
    const glm::vec3 centre = glm::vec3(turn * glm::vec4(0, 0, along, 1)) + glm::vec3(3, 1, -4);
    return glm::scale(glm::translate(glm::mat4(1.0f), centre) * turn, kSlab);
}

struct Baked {
    std::vector<BakedVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The second slab starts one slab length further on, so its near end meets the first one's far
// end. BakePiece appends, which puts the first piece in the first half of both arrays; the tests
// rely on that order.
Baked TwoSlabsEndToEnd() {
    Baked b;
    const MeshGeometry box = BuildPrimitive(PrimitiveMesh::Box);
    BakePiece(box, SlabAt(0.0f), kSlab, b.vertices, b.indices);
    BakePiece(box, SlabAt(kSlab.z), kSlab, b.vertices, b.indices);
    return b;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 1e-3f;
}

TEST(BakedPiece, VerticesLandWhereThePieceIsDrawnFacingOutward) {
    const MeshGeometry box = BuildPrimitive(PrimitiveMesh::Box);
    const Baked b = TwoSlabsEndToEnd();
    ASSERT_EQ(b.vertices.size(), 2 * box.vertices.size());
    ASSERT_EQ(b.indices.size(), 2 * box.indices.size());
    for (std::size_t piece = 0; piece < 2; ++piece) {
        const glm::mat4 model = SlabAt(kSlab.z * static_cast<float>(piece));
        const std::size_t first = piece * box.vertices.size();
        for (std::size_t i = 0; i < box.vertices.size(); ++i) {
            const MeshVertex& local = box.vertices[i];
            const MeshVertex& v = b.vertices[first + i].vertex;
            EXPECT_TRUE(Near(v.position, glm::vec3(model * glm::vec4(local.position, 1))))
                << piece << " " << i;
            // Outward in the world: from the slab's centre towards the face.
            const glm::vec3 centre(model[3]);
            // Only the sign matters here, so the normal need not have unit length.
            EXPECT_GT(glm::dot(v.normal, v.position - centre), 0.0f) << piece << " " << i;
        }
        // The second piece's triangles use its own vertices.
        for (std::size_t i = 0; i < box.indices.size(); ++i)
            EXPECT_EQ(b.indices[piece * box.indices.size() + i], first + box.indices[i]);
    }
}

TEST(BakedPiece, NormalsStayAtRightAnglesToASqueezedSlope) {
    // A ramp three times as long as it is tall: the slope's normal tilts towards +y; a
    // normal moved like a position would lean the wrong way and light it wrongly.
    const MeshGeometry wedge = BuildPrimitive(PrimitiveMesh::Wedge);
    // On a slope that falls 1 over 3 along z, the direction (0, 1, -3) needs a normal like (0, 1,
    // 1/3), whose dot product with it is 0. Scaling a 45 degree normal as a position gives (0, 1,
    // 3) and a dot product of -8.
    const glm::vec3 scale(4.0f, 1.0f, 3.0f);
    std::vector<BakedVertex> vertices;
    std::vector<std::uint32_t> indices;
    BakePiece(wedge, glm::scale(glm::mat4(1.0f), scale), scale, vertices, indices);
    int checked = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = vertices[indices[i]].vertex.position;
        const glm::vec3 bb = vertices[indices[i + 1]].vertex.position;
        const glm::vec3 c = vertices[indices[i + 2]].vertex.position;
        const glm::vec3 face = glm::normalize(glm::cross(bb - a, c - a));
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 n = glm::normalize(vertices[indices[i + k]].vertex.normal);
            // The absolute value accepts either winding of the triangle; this test is about tilt,
            // not about which side faces out.
            EXPECT_NEAR(std::abs(glm::dot(n, face)), 1.0f, 1e-4f) << i;
        }
        ++checked;
    }
    // Without this an empty index list would pass, since the loop would check nothing.
    EXPECT_GT(checked, 0);
}

TEST(BakedPiece, TexturesRunOnAcrossAJointWithSquareTexels) {
    const Baked b = TwoSlabsEndToEnd();
    const std::size_t perPiece = b.vertices.size() / 2;
    const glm::vec3 up(0, 1, 0);
    int joints = 0;
    for (std::size_t i = 0; i < perPiece; ++i) {
        const MeshVertex& first = b.vertices[i].vertex;
        EXPECT_EQ(first.uvAxes, glm::vec2(-1.0f)) << "the shader must keep baked coordinates";
        for (std::size_t j = perPiece; j < b.vertices.size(); ++j) {
            const MeshVertex& second = b.vertices[j].vertex;
            if (!Near(first.position, second.position)) continue;
            // A box corner belongs to several faces with different normals, so position alone
            // would also pair top vertices with side ones. A dot product of 0.99 keeps normals
            // within about 8 degrees of up.
            if (glm::dot(glm::normalize(first.normal), up) < 0.99f) continue;
            if (glm::dot(glm::normalize(second.normal), up) < 0.99f) continue;
            // The same road surface point, seen from both pieces: the same texel.
            EXPECT_NEAR(first.uv.x, second.uv.x, 1e-4f);
            EXPECT_NEAR(first.uv.y, second.uv.y, 1e-4f);
            ++joints;
        }
    }
    EXPECT_EQ(joints, 2) << "the two corners of the joint on top";
    // On top, one texture unit spans the slab's width (its shorter side) both ways.
    for (std::size_t i = 0; i < perPiece; ++i) {
        const MeshVertex& a = b.vertices[i].vertex;
        if (glm::dot(glm::normalize(a.normal), up) < 0.99f) continue;
        for (std::size_t j = 0; j < perPiece; ++j) {
            const MeshVertex& c = b.vertices[j].vertex;
            if (glm::dot(glm::normalize(c.normal), up) < 0.99f || i == j) continue;
            const float metres = glm::length(c.position - a.position);
            const float texture = glm::length(c.uv - a.uv);
            // The slab is 8 m wide, so its 8 m edge spans 1 texture unit and its 10 m edge 1.25.
            // Checking the diagonal as well (12.81 m, 1.6 units) rules out a skewed mapping.
            EXPECT_NEAR(texture * kSlab.x, metres, 1e-3f);
        }
    }
}

TEST(BakedPiece, EdgeFacesCarryTheEdgeTextureFromBottomToTop) {
    const Baked b = TwoSlabsEndToEnd();
    const std::size_t perPiece = b.vertices.size() / 2;
    const glm::mat4 model = SlabAt(0.0f);
    // The centre is at y = 1 and the slab is 0.5 m thick, so the bottom is at 0.75 and the height
    // below runs from 0 there to 1 at y = 1.25.
    const float bottom = glm::vec3(model[3]).y - 0.5f * kSlab.y;
    for (std::size_t i = 0; i < b.vertices.size(); ++i) {
        const BakedVertex& v = b.vertices[i];
        const bool upright = std::abs(glm::normalize(v.vertex.normal).y) < 0.01f;
        // side.z is a flag: exactly 1 on upright faces and 0 on the top and bottom.
        EXPECT_EQ(v.side.z, upright ? 1.0f : 0.0f) << i;
        if (!upright) continue;
        const float height = (v.vertex.position.y - bottom) / kSlab.y;
        EXPECT_NEAR(v.side.y, height, 1e-4f) << i;
    }
    // Along the long edge faces, the edge texture runs on from one piece to the next.
    int joints = 0;
    for (std::size_t i = 0; i < perPiece; ++i) {
        for (std::size_t j = perPiece; j < b.vertices.size(); ++j) {
            const BakedVertex& a = b.vertices[i];
            const BakedVertex& c = b.vertices[j];
            if (a.side.z < 0.5f || c.side.z < 0.5f || !Near(a.vertex.position, c.vertex.position))
                continue;
            // The two end faces that touch at the joint share positions but face opposite ways, so
            // this drops them and leaves only the long edge faces.
            if (!Near(glm::normalize(a.vertex.normal), glm::normalize(c.vertex.normal))) continue;
            EXPECT_NEAR(a.side.x, c.side.x, 1e-4f) << i << " " << j;
            ++joints;
        }
    }
    EXPECT_EQ(joints, 4) << "top and bottom corners of both long edges at the joint";
}

}  // namespace
}  // namespace sw
