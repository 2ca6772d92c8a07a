#include "frontend/desktop/ribbon_strip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sw {
namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kBlue{0.1f, 0.3f, 1.0f, 1.0f};

// A ring of radius `r` at height `y` traced as `pieces` two-point lines, the way a curve
// script lays one round the garage's stand.
RibbonStrip Ring(int pieces, float r, float y, float width) {
    RibbonStrip strip;
    for (int i = 0; i < pieces; ++i) {
        const float a0 = 2.0f * kPi * i / pieces, a1 = 2.0f * kPi * ((i + 1) % pieces) / pieces;
        strip.Add({r * std::cos(a0), y, r * std::sin(a0)}, {r * std::cos(a1), y, r * std::sin(a1)},
                  width, width, kBlue, kBlue);
    }
    return strip;
}

bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

TEST(RibbonStrip, PiecesOfACurveShareTheirCornersAllRound) {
    // Seen from where the garage camera stands: low and to one side, where the ring's far
    // side runs almost straight away from the eye and per-piece ribbons fanned apart.
    const glm::vec3 eyes[] = {{0.0f, 2.8f, -8.7f}, {6.0f, 1.0f, -6.0f}, {0.0f, 9.0f, 0.5f}};
    for (const glm::vec3& eye : eyes) {
        const RibbonStrip ring = Ring(48, 3.05f, 0.47f, 0.12f);
        std::vector<RibbonStrip::Vertex> v;
        ring.Build(eye, {1, 0, 0}, v);
        ASSERT_EQ(v.size(), 48u * 6u);
        for (std::size_t q = 0; q < 48; ++q) {
            // Each quad is a, b, c, a, c, d: a and d at its start, b and c at its end.
            const std::size_t next = (q + 1) % 48;
            const RibbonStrip::Vertex* here = &v[q * 6];
            const RibbonStrip::Vertex* there = &v[next * 6];
            EXPECT_TRUE(Near(here[1].position, there[0].position)) << "quad " << q;
            EXPECT_TRUE(Near(here[2].position, there[5].position)) << "quad " << q;
            // And it keeps its width where it turns.
            EXPECT_NEAR(glm::length(here[0].position - here[5].position), 0.12f, 1e-4f)
                << "quad " << q;
        }
    }
}

TEST(RibbonStrip, LinesThatDoNotMeetStaySeparate) {
    RibbonStrip strip;
    strip.Add({0, 0, 0}, {1, 0, 0}, 0.2f, 0.2f, kBlue, kBlue);
    strip.Add({1, 0, 0}, {2, 0, 0}, 0.2f, 0.4f, kBlue, kBlue);
    strip.Add({5, 0, 0}, {6, 0, 0}, 0.2f, 0.2f, kBlue, kBlue);  // a second line
    std::vector<RibbonStrip::Vertex> v;
    strip.Build({1, 5, -5}, {0, 0, 1}, v);
    ASSERT_EQ(v.size(), 18u);
    // Nothing spans the gap between x = 2 and x = 5.
    for (std::size_t q = 0; q < 3; ++q) {
        float lo = 1e9f, hi = -1e9f;
        for (std::size_t k = 0; k < 6; ++k) {
            lo = std::min(lo, v[q * 6 + k].position.x);
            hi = std::max(hi, v[q * 6 + k].position.x);
        }
        EXPECT_LT(hi - lo, 1.3f) << "quad " << q;
    }
    // The widths follow the pieces: 0.4 m at the end of the first line.
    EXPECT_NEAR(glm::length(v[8].position - v[7].position), 0.4f, 1e-4f);
    // An open line's ends are square to it, not turned towards a neighbour it lacks.
    EXPECT_NEAR(v[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v[5].position.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace sw
