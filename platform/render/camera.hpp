#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"

namespace sw {

class Engine;

/// Which extra buffers a camera renders for effects that sample scene depth (bit flags).
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

/// A camera's lens: render state only; the front end draws from it. Looks along its
/// object's forward (+z).
class Camera : public Component {
  public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    /// Metres.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Per layer (index 0..31): objects on it farther than this are not drawn (metres);
    /// 0 or a missing entry means the far clip plane.
    std::vector<float> layerCullDistances;
    /// DepthTextureMode bits.
    int depthTextureMode = 0;
    /// Draw order among cameras: lower first.
    float depth = 0.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// The camera the game calls main: the first live one tagged "MainCamera", else the
    /// first live camera; null when there is none.
    static Camera* Main(Engine& engine);

    /// How far objects on `layer` are drawn, metres.
    float CullDistance(int layer) const;
    /// Sets every layer's cull distance at once (entries beyond 32 are ignored).
    void SetLayerCullDistances(const std::vector<float>& distances);
    bool HasDepthTexture(DepthTextureMode mode) const {
        return (depthTextureMode & static_cast<int>(mode)) != 0;
    }
};

}  // namespace sw
