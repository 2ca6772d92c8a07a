/*
 * Checks which of two skies the component puts into the render settings: the first up to level 50,
 * the second above it. The level is read again while the scene runs, so a later choice or a
 * foreign sky is corrected by the next frame. Make replaces the previous sky object, and the tests
 * set the static level before calling it.
 */
#include "game/camera/sky_box_dynamic.hpp"

#include <gtest/gtest.h>

#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct SkyBoxDynamicTest : ::testing::Test {
    Engine engine;
    // Needs engine, as do the materials, so engine stays the first member.
    RenderSettings* settings =
        engine.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
    std::shared_ptr<Material> before = Material::Shared(engine, "Sky_Before");
    std::shared_ptr<Material> first = Material::Shared(engine, "Sky_First");
    std::shared_ptr<Material> second = Material::Shared(engine, "Sky_Second");

    void TearDown() override { engine.DestroyAll(); }

    GameObject* skyObject = nullptr;

    /// A fresh sky component in place of the last one.
    SkyBoxDynamic* Make() {
        if (skyObject) engine.Destroy(skyObject);
        // Put back each time, so that the sky found after the frame is the new component's doing.
        settings->skybox = before;
        skyObject = engine.CreateObject("Sky");
        auto* sky = skyObject->AddComponent<SkyBoxDynamic>();
        sky->sb1 = first;
        sky->sb2 = second;
        return sky;
    }
};

TEST_F(SkyBoxDynamicTest, LevelsAboveFiftyShowTheSecondSky) {
    struct Case {
        int level;
        bool secondSky;
    };
    for (const Case c : {Case{1, false}, Case{50, false}, Case{51, true}, Case{99, true}}) {
        SCOPED_TRACE(c.level);
        StaticVariables::_iSelectedLevel(c.level);
        Make();
        engine.Frame(kFrame);
        // Compares shared pointers: the settings must hold the same material object.
        EXPECT_EQ(settings->skybox, c.secondSky ? second : first);
    }
}

TEST_F(SkyBoxDynamicTest, SkyFollowsALevelChosenWhileTheSceneRuns) {
    StaticVariables::_iSelectedLevel(12);
    Make();
    engine.Frame(kFrame);
    EXPECT_EQ(settings->skybox, first);
    StaticVariables::_iSelectedLevel(60);
    engine.Frame(kFrame);
    EXPECT_EQ(settings->skybox, second);
    // Something else putting up another sky is overruled by the next frame.
    settings->skybox = before;
    engine.Frame(kFrame);
    EXPECT_EQ(settings->skybox, second);
}

}  // namespace
}  // namespace sw::game
