#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

class Engine;

/// How a light's shadows are drawn.
enum class ShadowMode { None = 0, Hard = 1, Soft = 2 };

/// The sun: a directional light shining along its object's forward (+z) direction. The
/// renderer uses the first one that is enabled and active; the enabled flag switches it.
class Light : public Component {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};  ///< r, g, b in 0..1
    float intensity = 1.0f;               ///< multiplies the colour; 1 is a clear midday
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.8f;  ///< 0 no darkening in shadow, 1 black

    /// World direction the light travels in (unit length).
    glm::vec3 direction() const;
    /// The sun the renderer draws with: the first enabled light active in the scene.
    static Light* Sun(Engine& engine);
};

}  // namespace sw
