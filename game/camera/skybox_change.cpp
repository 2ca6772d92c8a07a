/*
 * Makes one choice at start: low levels activate the light's object and return before the render
 * settings are touched, keeping the sky they have, while level 51 and above replace the sky and
 * leave the light as it was.
 */
#include "game/camera/skybox_change.hpp"

#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(SkyboxChange) {
    t.Field("_sb1", &SkyboxChange::_sb1)
        .Field("_sb2", &SkyboxChange::_sb2)
        .Field("_directionLight", &SkyboxChange::_directionLight);
}

void SkyboxChange::OnStart() {
    if (StaticVariables::_iSelectedLevel() <= kLastFirstSkyLevel) {
        if (GameObject* sun = _directionLight.Get()) sun->SetActive(true);
        return;
    }
    if (RenderSettings* settings = RenderSettings::Active(engine())) settings->skybox = _sb2;
}

}  // namespace sw::game
