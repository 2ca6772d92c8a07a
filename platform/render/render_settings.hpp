#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/material.hpp"

namespace sw {

class Engine;

/// How fog thickens with distance from the camera.
enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

/// The scene's environment: the sky, distance fog and ambient light. One per scene, on
/// any object; the renderer uses the first one enabled and active (defaults without one).
class RenderSettings : public Component {
  public:
    std::shared_ptr<Material> skybox;  ///< its texture is the sky from zenith to horizon
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    glm::vec3 fogColor{0.70f, 0.80f, 0.90f};
    float fogDensity = 0.01f;                     ///< exponential modes, per metre
    float fogStartDistance = 60.0f;               ///< linear mode, metres
    float fogEndDistance = 300.0f;                ///< linear mode, metres
    glm::vec3 ambientLight{0.45f, 0.48f, 0.55f};  ///< light on surfaces facing away from the sun

    /// How much of a surface's colour is hidden by fog at `distance` metres, 0..1.
    float FogAmount(float distance) const;
    /// The settings in force: the first enabled RenderSettings active in the scene, or null.
    static RenderSettings* Active(Engine& engine);
};

}  // namespace sw
