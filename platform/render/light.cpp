/*
 * Derives a light's direction from its transform and picks the light that acts as the sun.
 */
#include "platform/render/light.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

Light* Light::Sun(Engine& engine) {
    // With several active lights the engine's list order decides; null means no light is active.
    for (Light* light : engine.LiveComponents<Light>()) {
        if (light->isActiveAndEnabled()) return light;
    }
    return nullptr;
}

SW_REGISTER_COMPONENT(Light) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

}  // namespace sw
