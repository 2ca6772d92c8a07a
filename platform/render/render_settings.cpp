/*
 * Turns a distance into a fog fraction by the chosen mode, and finds the settings in force by
 * scanning the engine's live components. The fields are also registered by name.
 */
#include "platform/render/render_settings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw {

float RenderSettings::FogAmount(float distance) const {
    if (!fog || distance <= 0.0f) return 0.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            // The floor keeps the division valid when the end is not beyond the start; fog then
            // rises almost at once at the start. With 60 and 300, a distance of 180 gives 120 /
            // 240 = 0.5.
            const float span = std::max(fogEndDistance - fogStartDistance, 1e-3f);
            return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return 1.0f - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            // Squaring keeps near things clearer: at density 0.01 and 50 m this gives about 0.22,
            // the plain exponential about 0.39.
            return 1.0f - std::exp(-d * d);
        }
    }
    return 0.0f;
}

RenderSettings* RenderSettings::Active(Engine& engine) {
    for (RenderSettings* s : engine.LiveComponents<RenderSettings>()) {
        if (s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

SW_REGISTER_COMPONENT(RenderSettings) {
    t.Field("skybox", &RenderSettings::skybox)
        .Field("fog", &RenderSettings::fog)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("ambientLight", &RenderSettings::ambientLight);
}

}  // namespace sw
