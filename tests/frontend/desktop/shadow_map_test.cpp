#include <gtest/gtest.h>

#include <cmath>

#include "frontend/desktop/shadow_map.hpp"

namespace sw {
namespace {

constexpr float kExtent = 90.0f;
const glm::vec3 kSun = glm::normalize(glm::vec3(-0.32f, -0.77f, 0.56f));  // the worlds' sun

glm::vec3 Clip(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

bool InSquare(const glm::vec3& clip) {
    return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && std::abs(clip.z) <= 1.0f;
}

// A chase camera 3 m above the track looks level, down into a dip, or up at a tower: the
// shadowed square must stay on the track round the car, not climb into the air with the
// view and leave the car's own shadow behind.
TEST(ShadowMap, SquareStaysOnTheTrackWhereverTheCameraLooks) {
    const glm::vec3 eye(10.0f, 3.0f, -20.0f);
    const glm::vec3 car = eye + glm::vec3(0.0f, -2.5f, 6.0f);
    ShadowMap map;
    for (const float pitch : {-50.0f, 0.0f, 35.0f, 70.0f}) {
        const float a = glm::radians(pitch);
        const glm::vec3 forward(0.0f, std::sin(a), std::cos(a));
        const glm::vec3 focus = ShadowMap::Focus(eye, forward, kExtent);
        EXPECT_NEAR(focus.y, eye.y - 2.0f, 1e-4f) << pitch;
        EXPECT_GT(focus.z, eye.z) << pitch;  // ahead, where the road is seen
        const glm::mat4 light = map.LightViewProjection(focus, kSun, kExtent);
        EXPECT_TRUE(InSquare(Clip(light, car))) << pitch;
        EXPECT_TRUE(InSquare(Clip(light, car + glm::vec3(0, 0, 30)))) << pitch;
    }
}

// A 160 m tower over 100 m from the eye, on the sun's side of the track: its shadow falls across
// the road by the car, so it casts although it stands beyond the shadowed distance, and its
// whole height fits the light's depth range (a clipped top would cut the shadow short).
TEST(ShadowMap, TallTowerFarFromTheEyeStillCastsWholly) {
    const glm::vec3 eye(0.0f, 3.0f, 0.0f);
    const glm::vec3 focus = ShadowMap::Focus(eye, {0, 0, 1}, kExtent);
    ShadowMap map;
    const glm::mat4 light = map.LightViewProjection(focus, kSun, kExtent);
    const float height = 160.0f;
    // Back along the sun's ground track from the road ahead.
    const glm::vec3 sunGround = glm::normalize(glm::vec3(kSun.x, 0.0f, kSun.z));
    const glm::vec3 base = glm::vec3(0.0f, 0.0f, 30.0f) - sunGround * 130.0f;
    ASSERT_GT(glm::length(base - eye), kExtent);
    const glm::vec3 top = base + glm::vec3(0.0f, height, 0.0f);
    // The tower's shadow tip: where a ray from its top along the sun meets the ground.
    const glm::vec3 tip = top + kSun * (height / -kSun.y);
    EXPECT_TRUE(InSquare(Clip(light, tip)));
    const glm::vec3 centre = (base + top) * 0.5f;
    EXPECT_TRUE(ShadowMap::Casts(light, centre, height * 0.5f, kExtent));
    for (const glm::vec3& p : {base, top}) EXPECT_LE(std::abs(Clip(light, p).z), 1.0f);
    // Something as big but well off to the side of the square casts nothing into it.
    const glm::vec3 side = focus + glm::cross(sunGround, glm::vec3(0, 1, 0)) * 200.0f;
    EXPECT_FALSE(ShadowMap::Casts(light, side, 10.0f, kExtent));
}

}  // namespace
}  // namespace sw
