/*
 * Checks the choice made from the selected level: up to 50 the directional light is switched on
 * and the sky is left alone, from 51 the light stays off and the second sky goes up. Each case
 * builds its own engine, fills in the component and runs one frame. The result is read from the
 * light object and the render settings.
 */
#include "game/camera/skybox_change.hpp"

#include <gtest/gtest.h>

#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SkyboxChangeTest, UpToFiftyTheSunComesOnAboveItTheSecondSky) {
    struct Case {
        int level;
        bool sunOn;
        bool secondSky;
    };
    for (const Case c : {Case{1, true, false}, Case{50, true, false}, Case{51, false, true}}) {
        SCOPED_TRACE(c.level);
        Engine engine;
        StaticVariables::_iSelectedLevel(c.level);
        auto* settings = engine.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
        const auto before = Material::Shared(engine, "Sky_Before");
        settings->skybox = before;
        GameObject* sun = engine.CreateObject("Directional Light");
        sun->AddComponent<Light>();
        // Off to begin with, so a sun that is on afterwards was switched on by the component.
        sun->SetActive(false);

        auto* change = engine.CreateObject("SkyChange")->AddComponent<SkyboxChange>();
        change->_sb1 = Material::Shared(engine, "Sky_First");
        change->_sb2 = Material::Shared(engine, "Sky_Second");
        change->_directionLight = Ref<GameObject>(sun);
        engine.Frame(kFrame);

        EXPECT_EQ(sun->activeSelf(), c.sunOn);
        EXPECT_EQ(Light::Sun(engine) != nullptr, c.sunOn);
        EXPECT_EQ(settings->skybox, c.secondSky ? change->_sb2 : before);
        engine.DestroyAll();
    }
}

}  // namespace
}  // namespace sw::game
