#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/desktop/road_bend_geometry.hpp"
#include "platform/render/road_bend.hpp"

namespace sw {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWidth = 10.0f;

// One chord of a curve as the level generator lays it: a box `chord` long between its
// joints, stretched past them by the overlap its collider needs.
struct Chord {
    float bend;
    float chord;
    glm::vec3 scale() const {
        const float extend = kWidth / 2 * std::tan(std::abs(bend) * kPi / 180.0f) + 0.6f;
        return {kWidth, 1.0f, chord + 2 * extend};
    }
};

// The top corners at one end of a chord lying at `center` and heading `yaw` degrees
// (to the right of +z), in the world, metres: {right corner, left corner}.
std::vector<glm::vec3> TopCorners(const MeshGeometry& g, const glm::vec3& scale,
                                  const glm::vec3& center, float yaw, bool end) {
    const float a = yaw * kPi / 180.0f;
    const glm::vec3 forward(std::sin(a), 0, std::cos(a)), right(std::cos(a), 0, -std::sin(a));
    std::vector<glm::vec3> corners(2, glm::vec3(0));
    for (const MeshVertex& v : g.vertices) {
        if (v.normal.y < 0.99f || (v.position.z > 0) != end) continue;
        const glm::vec3 world = center + right * (v.position.x * scale.x) +
                                glm::vec3(0, v.position.y * scale.y, 0) +
                                forward * (v.position.z * scale.z);
        corners[v.position.x > 0 ? 0 : 1] = world;
    }
    return corners;
}

TEST(RoadBendGeometry, NeighbouringChordsMeetEdgeToEdge) {
    for (const Chord c :
         {Chord{10.0f, 9.6f}, Chord{-10.0f, 9.6f}, Chord{9.0f, 4.3f}, Chord{-7.5f, 14.0f}}) {
        RoadBend bend;
        bend.bend = c.bend;
        bend.length = c.chord;
        const glm::vec3 scale = c.scale();
        const MeshGeometry g = BuildRoadBend(bend, scale);
        // The second chord starts at the first one's joint, turned by the bend.
        const float yaw = c.bend * kPi / 180.0f;
        const glm::vec3 joint(0, 0, c.chord / 2);
        const glm::vec3 next = joint + glm::vec3(std::sin(yaw), 0, std::cos(yaw)) * (c.chord / 2);
        const auto ends = TopCorners(g, scale, glm::vec3(0), 0.0f, true);
        const auto starts = TopCorners(g, scale, next, c.bend, false);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(glm::length(ends[i] - starts[i]), 0.0f, 1e-3f)
                << "bend " << c.bend << " corner " << i << ": " << ends[i].x << "," << ends[i].z
                << " against " << starts[i].x << "," << starts[i].z;
        }
        // The outer edge is the longer one: left on a right-hand bend.
        const auto backs = TopCorners(g, scale, glm::vec3(0), 0.0f, false);
        const float rightEdge = glm::length(ends[0] - backs[0]);
        const float leftEdge = glm::length(ends[1] - backs[1]);
        EXPECT_EQ(leftEdge > rightEdge, c.bend > 0) << c.bend;
        EXPECT_NEAR((rightEdge + leftEdge) / 2, c.chord, 1e-3f) << c.bend;
    }
}

TEST(RoadBendGeometry, WoundOutwardAndInsideItsCollider) {
    RoadBend bend;
    bend.bend = 10.0f;
    bend.length = 9.6f;
    const MeshGeometry g = BuildRoadBend(bend, Chord{10.0f, 9.6f}.scale());
    ASSERT_EQ(g.indices.size(), 36u);
    int wrong = 0;
    for (size_t i = 0; i < g.indices.size(); i += 3) {
        const MeshVertex& a = g.vertices[g.indices[i]];
        const MeshVertex& b = g.vertices[g.indices[i + 1]];
        const MeshVertex& c = g.vertices[g.indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    for (const MeshVertex& v : g.vertices) {
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Nonsense numbers (a chord longer than its box, a bend past a right angle) still stay
    // within the box the car drives on.
    bend.bend = 170.0f;
    bend.length = 99.0f;
    for (const MeshVertex& v : BuildRoadBend(bend, {10.0f, 1.0f, 8.0f}).vertices) {
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
    }
}

TEST(RoadBendGeometry, TexturesRunOnAlongTheChord) {
    // The top's v follows the moved corners: where the box's end would be, it is z + 0.5,
    // so the world-pinned lanes and dashes line up across every joint.
    RoadBend bend;
    bend.bend = -10.0f;
    bend.length = 9.6f;
    for (const MeshVertex& v : BuildRoadBend(bend, Chord{-10.0f, 9.6f}.scale()).vertices) {
        if (v.uvAxes == glm::vec2(0, 2)) {
            EXPECT_NEAR(v.uv.y, v.position.z + 0.5f, 1e-6f);
        }
        if (v.uvAxes == glm::vec2(2, 1)) {
            EXPECT_NEAR(v.uv.x, v.position.z + 0.5f, 1e-6f);
        }
    }
}

}  // namespace
}  // namespace sw
