/*
 * Chooses between two skies by the selected level and writes the choice into the active render
 * settings at start and on every update, so a sky set elsewhere is replaced at the next update.
 */
#include "game/camera/sky_box_dynamic.hpp"

#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(SkyBoxDynamic) {
    t.Field("sb1", &SkyBoxDynamic::sb1).Field("sb2", &SkyBoxDynamic::sb2);
}

void SkyBoxDynamic::OnStart() {
    Apply();
}

void SkyBoxDynamic::OnUpdate() {
    Apply();
}

void SkyBoxDynamic::Apply() {
    RenderSettings* settings = RenderSettings::Active(engine());
    if (!settings) return;
    settings->skybox = StaticVariables::_iSelectedLevel() > kLastFirstSkyLevel ? sb2 : sb1;
}

}  // namespace sw::game
