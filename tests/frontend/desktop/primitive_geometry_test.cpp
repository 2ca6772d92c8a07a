/*
 * Holds the built-in shapes to the conventions drawing relies on: outward winding, unit normals
 * and a fit inside a unit cube centred on the origin. Those checks run over a shared list of
 * shapes. The wedge's slope and the box's top texture get tests of their own, because their
 * direction matters.
 */
#include <gtest/gtest.h>

#include "frontend/desktop/primitive_geometry.hpp"

namespace sw {
namespace {

// Kept by hand: a new shape is covered by the loops below only once it is added here.
const PrimitiveMesh kAll[] = {PrimitiveMesh::Box,    PrimitiveMesh::Wedge, PrimitiveMesh::Cylinder,
                              PrimitiveMesh::Sphere, PrimitiveMesh::Plane, PrimitiveMesh::Capsule,
                              PrimitiveMesh::Quad};

TEST(PrimitiveGeometry, TrianglesFaceOutwardForBackFaceCulling) {
    for (PrimitiveMesh mesh : kAll) {
        const MeshGeometry g = BuildPrimitive(mesh);
        ASSERT_FALSE(g.indices.empty()) << PrimitiveMeshName(mesh);
        ASSERT_EQ(g.indices.size() % 3, 0u);
        int wrong = 0, degenerate = 0;
        for (size_t i = 0; i < g.indices.size(); i += 3) {
            // at() throws on an index past the vertices instead of reading beyond them.
            const MeshVertex& a = g.vertices.at(g.indices[i]);
            const MeshVertex& b = g.vertices.at(g.indices[i + 1]);
            const MeshVertex& c = g.vertices.at(g.indices[i + 2]);
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // Without area there is no direction to compare; the dot product would be 0 and count
            // as wrong.
            if (glm::length(n) < 1e-7f) {
                ++degenerate;  // sphere poles collapse a row of triangles to lines
                continue;
            }
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << PrimitiveMeshName(mesh);
        // At most a quarter may be collapsed, so 25 of 100 triangles, or a broken mesh could pass
        // by having its triangles skipped.
        EXPECT_LE(degenerate * 4, static_cast<int>(g.indices.size() / 3))
            << PrimitiveMeshName(mesh);
    }
}

TEST(PrimitiveGeometry, ShapesFitTheUnitCube) {
    for (PrimitiveMesh mesh : kAll) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : BuildPrimitive(mesh).vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << PrimitiveMeshName(mesh);
        }
        // An upper bound only, so flat shapes pass too; the 1e-5 allows for rounding.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], -0.5f - 1e-5f) << PrimitiveMeshName(mesh);
            EXPECT_LE(hi[axis], 0.5f + 1e-5f) << PrimitiveMeshName(mesh);
        }
    }
}

TEST(PrimitiveGeometry, WedgeRisesTowardPlusZ) {
    // Below the cube's floor at −0.5, so an end without vertices keeps −1 and fails.
    float highestAtFront = -1, highestAtBack = -1;
    for (const MeshVertex& v : BuildPrimitive(PrimitiveMesh::Wedge).vertices) {
        if (v.position.z < -0.49f) highestAtFront = std::max(highestAtFront, v.position.y);
        if (v.position.z > 0.49f) highestAtBack = std::max(highestAtBack, v.position.y);
    }
    EXPECT_FLOAT_EQ(highestAtFront, -0.5f);
    EXPECT_FLOAT_EQ(highestAtBack, 0.5f);
}

TEST(PrimitiveGeometry, BoxTopRunsTexturesAlongZ) {
    // The top's v follows +z, so a road texture's lane lines run along a long road box.
    for (const MeshVertex& v : BuildPrimitive(PrimitiveMesh::Box).vertices) {
        // Only the upward face is meant. There v goes from 0 at z = −0.5 to 1 at z = 0.5.
        if (v.normal.y < 0.99f) continue;
        EXPECT_FLOAT_EQ(v.uv.y, v.position.z + 0.5f);
        EXPECT_EQ(v.uvAxes, glm::vec2(0, 2));
    }
}

}  // namespace
}  // namespace sw
