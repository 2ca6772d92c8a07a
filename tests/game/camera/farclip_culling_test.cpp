/*
 * Tests the component that turns two parallel lists, layers and distances, into a camera's
 * per-layer cull distances. The fixture listens to the log and collects error texts, so the tests
 * can check both the camera and what was reported. Make fills the lists and runs one frame, in
 * which the component checks them and either hands over a complete table or logs an error and
 * leaves the camera alone.
 */
#include "game/camera/farclip_culling.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "tests/support/expect_errors.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct FarclipCullingTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> errors;
    int listener = 0;

    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The listener holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        listener = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine.DestroyAll();
        Log::RemoveListener(listener);
        Log::SetStderrEnabled(true);
    }

    /// A camera 500 m deep with the culling component set up, after its first frame.
    Camera* Make(std::vector<int> layers, std::vector<int> distances) {
        GameObject* object = engine.CreateObject("Main Camera");
        auto* camera = object->AddComponent<Camera>();
        camera->farClipPlane = 500.0f;
        auto* culling = object->AddComponent<FarclipCulling>();
        // Set after AddComponent but before the first frame, which is when the component reads
        // them.
        culling->layers = std::move(layers);
        culling->layerDistance = std::move(distances);
        engine.Frame(kFrame);
        return camera;
    }
};

TEST_F(FarclipCullingTest, ListedLayersGetTheirDistancesTheRestTheFarPlane) {
    Camera* camera = Make({0, 8, 31}, {100, 250, 40});
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(camera->layerCullDistances.size(), 32u);
    EXPECT_FLOAT_EQ(camera->CullDistance(0), 100.0f);
    EXPECT_FLOAT_EQ(camera->CullDistance(8), 250.0f);
    EXPECT_FLOAT_EQ(camera->CullDistance(31), 40.0f);
    for (int layer : {1, 7, 9, 30}) EXPECT_FLOAT_EQ(camera->CullDistance(layer), 500.0f) << layer;
}

TEST_F(FarclipCullingTest, ExtraDistancesAreUnusedAndALaterEntryForALayerWins) {
    // Both entries name layer 5, so 80 replaces 60; 999 has no layer to go with.
    Camera* camera = Make({5, 5}, {60, 80, 999});
    EXPECT_TRUE(errors.empty());
    EXPECT_FLOAT_EQ(camera->CullDistance(5), 80.0f);
    EXPECT_FLOAT_EQ(camera->CullDistance(6), 500.0f);
}

TEST_F(FarclipCullingTest, InvalidSettingsAreRefusedWithAnErrorNamingFieldAndValue) {
    struct Case {
        std::vector<int> layers;
        std::vector<int> distances;
        std::string field;
        std::string value;
    };
    // Fewer distances than layers is refused, while the reverse is allowed. 32 and −1 lie just
    // outside the valid layers 0 to 31.
    const std::vector<Case> cases = {
        {{3, 4, 9}, {100, 200}, "layerDistance", "2 entries"},
        {{3, 32}, {100, 200}, "layers[1]", "32"},
        {{-1}, {100}, "layers[0]", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.value);
        sw::test::ExpectErrors expected({c.field});
        engine.DestroyAll();
        // Cleared after DestroyAll, so the count of one below covers this case alone.
        errors.clear();
        Camera* camera = Make(c.layers, c.distances);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Main Camera"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.value), std::string::npos) << errors[0];
        // Nothing of a refused table reaches the camera, not even its valid entries.
        EXPECT_TRUE(camera->layerCullDistances.empty());
        // The first two cases list layer 3 at 100, a valid entry; 500 shows that it was not
        // applied.
        EXPECT_FLOAT_EQ(camera->CullDistance(3), 500.0f);
    }
}

TEST_F(FarclipCullingTest, WithoutACameraOnTheObjectItLogsAndGoesOn) {
    sw::test::ExpectErrors expected({"the object has no Camera"});
    GameObject* object = engine.CreateObject("Stray");
    object->AddComponent<FarclipCulling>()->layers = {2};
    object->GetComponent<FarclipCulling>()->layerDistance = {10};
    engine.Frame(kFrame);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Stray"), std::string::npos);
    EXPECT_NE(errors[0].find("Camera"), std::string::npos);
}

}  // namespace
}  // namespace sw::game
