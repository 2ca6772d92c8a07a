#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CameraRig {
    Engine engine;
    GameObject* car = engine.CreateObject("Car");
    GameObject* rig = engine.CreateObject("Rig");
    FollowCamera* follow = rig->AddComponent<FollowCamera>();
    WallClipProtector* protector = rig->AddComponent<WallClipProtector>();
    CameraRig() {
        car->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};  // its own body never blocks
        follow->SetTarget(&car->transform());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    glm::vec3 Offset() const { return rig->transform().position() - car->transform().position(); }
};

TEST(FollowCamera, SitsBehindAndAboveItsTargetAndFollowsItsTurns) {
    CameraRig r;
    r.Frames(1);
    EXPECT_NEAR(r.Offset().z, -4.0f, 1e-4f);
    EXPECT_NEAR(r.Offset().y, 2.5f, 1e-4f);
    EXPECT_GT(glm::dot(r.rig->transform().forward(), glm::vec3(0, 0, 1)), 0.8f);
    // The target turns to face +x: the camera swings round behind it, smoothly.
    r.car->transform().Rotate(glm::vec3(0, 1, 0), 90.0f);
    r.Frames(3);
    const float partway = r.follow->heading();
    EXPECT_GT(partway, 1.0f);
    EXPECT_LT(partway, 60.0f);
    r.Frames(180);
    EXPECT_NEAR(r.follow->heading(), 90.0f, 0.5f);
    EXPECT_NEAR(r.Offset().x, -4.0f, 0.05f);
}

// Other code turns the camera about the vertical; while the jump flag is set the turn
// stays, and once cleared the camera eases back behind the target, never snapping.
TEST(FollowCamera, TurnsStayWhileJumpingAndEaseBackAfter) {
    CameraRig r;
    r.Frames(1);
    r.follow->jumping = true;
    for (int i = 0; i < 60; ++i) {
        r.follow->Turn(1.5f);
        r.Frames(1);
    }
    EXPECT_NEAR(r.follow->heading(), 90.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(r.Offset().x, r.Offset().z)), 4.0f, 1e-3f);
    r.follow->jumping = false;
    r.Frames(1);
    EXPECT_GT(r.follow->heading(), 80.0f);
    r.Frames(240);
    EXPECT_NEAR(r.follow->heading(), 0.0f, 0.5f);
    // Without the flag, a turn is taken back at once towards the target's heading.
    r.follow->Turn(60.0f);
    r.Frames(1);
    EXPECT_LT(r.follow->heading(), 60.0f);
}

TEST(WallClipProtector, PullsTheCameraInFrontOfAWallUnlessSwitchedOff) {
    CameraRig r;
    GameObject* wall = r.engine.CreateObject("Wall");
    wall->transform().position({0, 2, -3});
    wall->AddComponent<BoxCollider>()->size = {10, 4, 0.4f};
    GameObject* zone = r.engine.CreateObject("Zone");
    zone->transform().position({0, 2, -1.5f});
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->size = {10, 4, 0.2f};
    trigger->isTrigger = true;
    r.Frames(2);
    // Wall face at z = −2.8; the camera stands a margin in front of it, on the line to the
    // look-at point, and triggers do not count as walls.
    EXPECT_GT(r.rig->transform().position().z, -2.8f);
    EXPECT_LT(r.rig->transform().position().z, -2.2f);
    const glm::vec3 look = r.car->transform().position() + glm::vec3(0, r.follow->lookHeight, 0);
    EXPECT_GT(glm::dot(r.rig->transform().forward(),
                       glm::normalize(look - r.rig->transform().position())),
              0.999f);

    r.protector->enabled(false);
    r.Frames(1);
    EXPECT_NEAR(r.Offset().z, -4.0f, 1e-4f);
}

TEST(CameraLens, CullDistancesFallBackToTheFarClip) {
    Engine engine;
    GameObject* o = engine.CreateObject("Camera");
    o->tag("MainCamera");
    engine.CreateObject("Other")->AddComponent<Camera>();
    auto* lens = o->AddComponent<Camera>();
    lens->farClipPlane = 250.0f;
    std::vector<float> distances(40, 0.0f);
    distances[9] = 80.0f;
    distances[10] = 900.0f;
    lens->SetLayerCullDistances(distances);
    EXPECT_EQ(lens->layerCullDistances.size(), 32u);
    EXPECT_FLOAT_EQ(lens->CullDistance(9), 80.0f);
    EXPECT_FLOAT_EQ(lens->CullDistance(10), 250.0f);
    EXPECT_FLOAT_EQ(lens->CullDistance(0), 250.0f);
    EXPECT_FLOAT_EQ(lens->CullDistance(31), 250.0f);
    EXPECT_EQ(Camera::Main(engine), lens);
}

}  // namespace
}  // namespace sw
