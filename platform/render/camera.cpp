/*
 * Picks the main camera and answers how far each layer is drawn, with the far clip plane as both
 * fallback and upper limit.
 */
#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw {

namespace {
constexpr std::size_t kLayers = 32;
}

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    // A tagged camera wins at once, wherever it comes in the list; the first active one is only
    // remembered in case no tag turns up.
    for (Camera* camera : engine.LiveComponents<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::CullDistance(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layerCullDistances.size())
        return farClipPlane;
    const float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // With a far plane of 1000, an entry of 1500 gives 1000, 200 gives 200, and 0 or a negative
    // gives 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

void Camera::SetLayerCullDistances(const std::vector<float>& distances) {
    // The list takes the input's length up to 32, so passing three entries puts layers 3 and up
    // back on the far plane.
    layerCullDistances.assign(distances.begin(),
                              distances.begin() + std::min(distances.size(), kLayers));
}

SW_REGISTER_COMPONENT(Camera) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("layerCullDistances", &Camera::layerCullDistances)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace sw
