#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "frontend/desktop/shadow_map.hpp"
#include "frontend/desktop/view_frustum.hpp"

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

// Casters out of the picture are kept only while their shadow can still fall into it. A
// low evening sun from the right (its light travels towards -x) and a chase camera 3 m up
// looking along +z: a 4 m pole just off the right edge throws its shadow onto the road in
// view, one off the left edge throws its shadow further out, one behind the camera throws
// it sideways behind the camera.
TEST(ShadowMap, OutOfViewCastersAreKeptOnlyWhenTheirShadowCanReachTheView) {
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.9f, -0.436f, 0.0f));
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    const glm::vec3 eye(0.0f, 3.0f, 0.0f);
    const ViewFrustum view(projection *
                           glm::lookAtLH(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
    struct Case {
        const char* what;
        glm::vec3 base;
        bool kept;
    } const cases[] = {
        {"off the right edge, shadow across the road", {36, 0, 30}, true},
        {"off the left edge, shadow away from the road", {-40, 0, 30}, false},
        {"behind the camera, shadow behind it", {0, 0, -12}, false},
    };
    constexpr float kHeight = 4.0f;
    for (const Case& c : cases) {
        const glm::vec3 centre = c.base + glm::vec3(0.0f, kHeight * 0.5f, 0.0f);
        const float radius = kHeight * 0.5f;
        ASSERT_FALSE(view.Touches(centre, radius)) << c.what << ": the pole itself is in view";
        // Where the pole top's shadow lands, and how far down the light it falls there.
        const glm::vec3 top = c.base + glm::vec3(0.0f, kHeight, 0.0f);
        const float down = kHeight / -sun.y;
        const glm::vec3 tip = top + sun * down;
        const bool shows = down <= ShadowMap::kReach && view.Touches(tip, 0.0f);
        const ShadowMap::Reach reach = ShadowMap::ShadowReach(centre, radius, sun);
        const bool kept = view.Touches(reach.centre, reach.radius);
        EXPECT_EQ(kept, c.kept) << c.what;
        if (shows) {
            EXPECT_TRUE(kept) << c.what << ": its shadow shows but it would be dropped";
        }
    }
}

}  // namespace
}  // namespace sw
