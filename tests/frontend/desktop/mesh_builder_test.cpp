#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/desktop/mesh_builder.hpp"
#include "frontend/desktop/vehicle_geometry.hpp"
#include "platform/render/vehicle_look.hpp"

namespace sw {
namespace {

// Each triangle's corners written out in full: what the rasteriser is handed, whatever
// the vertices are shared as.
std::vector<MeshVertex> Corners(const MeshGeometry& g) {
    std::vector<MeshVertex> out;
    for (const std::uint32_t i : g.indices) out.push_back(g.vertices.at(i));
    return out;
}

bool SameBytes(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshVertex)) == 0);
}

Ring Square(float z, float half) {
    return {{half, -half, z}, {half, half, z}, {-half, half, z}, {-half, -half, z}};
}

TEST(MeshBuilder, SmoothLoftSharesItsCornersAndDrawsTheSameTriangles) {
    MeshBuilder b;
    const Surface paint{{0.8f, 0.1f, 0.1f}, 0.5f, 0.0f};
    b.Loft(
        {Square(0.0f, 1.0f), Square(1.0f, 1.0f), Square(2.0f, 0.5f)}, false, false,
        [&](int, int, const glm::vec3&) { return paint; }, paint);
    const std::vector<MeshVertex> before = Corners(b.geometry());
    const MeshGeometry g = b.Take();
    EXPECT_TRUE(SameBytes(Corners(g), before));
    // Three rings of four points, each shaded once for the six triangles round it.
    EXPECT_EQ(g.vertices.size(), 12u);
}

TEST(MeshBuilder, CornersThatShadeApartStayApart) {
    // Two quads meet along an edge with the same positions but another colour and another
    // normal on each side: merging them would bleed one face's paint into the other.
    MeshBuilder b;
    const Surface red{{1, 0, 0}, 0.0f, 0.0f}, blue{{0, 0, 1}, 0.0f, 0.0f};
    b.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, -1}, red);
    b.Quad({1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 0, -1}, blue);
    b.Quad({0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, {0, 1, 0}, red);
    const std::vector<MeshVertex> before = Corners(b.geometry());
    const MeshGeometry g = b.Take();
    EXPECT_TRUE(SameBytes(Corners(g), before));
    EXPECT_EQ(g.vertices.size(), 12u);
}

TEST(MeshBuilder, WheelTyreIsShadedOncePerCorner) {
    // Round the tyre every point is one corner of six triangles; unshared, the wheels
    // cost a car more than its body.
    const MeshGeometry g = BuildWheel(WheelLook{});
    EXPECT_LT(g.vertices.size() * 2, g.indices.size());
}

}  // namespace
}  // namespace sw
