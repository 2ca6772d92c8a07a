#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/desktop/sky_ridges.hpp"

namespace sw {
namespace {

constexpr float kPi = 3.14159265f;

// What a linearly filtered, wrapping 1-D texture returns at `u`.
glm::vec2 Sample(const std::vector<glm::vec2>& table, float u) {
    const int n = static_cast<int>(table.size());
    const float x = u * n - 0.5f;
    const float below = std::floor(x);
    const float t = x - below;
    const int i = ((static_cast<int>(below) % n) + n) % n;
    return table[i] * (1.0f - t) + table[(i + 1) % n] * t;
}

// Read the way the sky reads it (u = heading / 2 pi + 0.5), the table must put the hills
// where the ridge lines are: a table shifted by half a texel, laid out over the wrong
// span or with the two ranges swapped moves the skyline by more than this.
TEST(SkyRidges, TableReadAsTheSkyReadsItGivesTheRidgeLines) {
    const std::vector<glm::vec2> table = SkyRidges::Table(SkyRidges::kTexels);
    for (float heading = -3.1f; heading <= 3.1f; heading += 0.0137f) {
        const glm::vec2 read = Sample(table, heading / (2.0f * kPi) + 0.5f);
        const glm::vec2 exact = SkyRidges::At(heading);
        EXPECT_NEAR(read.x, exact.x, 5e-5f) << "far range at heading " << heading;
        EXPECT_NEAR(read.y, exact.y, 5e-5f) << "near range at heading " << heading;
    }
}

// The far range must close on itself where the heading wraps, or the sky shows a step
// in the hills behind the car when it drives towards -x.
TEST(SkyRidges, FarRangeClosesRoundTheCircle) {
    EXPECT_NEAR(SkyRidges::At(-kPi).x, SkyRidges::At(kPi).x, 1e-5f);
    const std::vector<glm::vec2> table = SkyRidges::Table(SkyRidges::kTexels);
    EXPECT_NEAR(Sample(table, 0.0f).x, SkyRidges::At(-kPi).x, 5e-5f);
}

}  // namespace
}  // namespace sw
