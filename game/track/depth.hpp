#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"

namespace sw::game {

/// Asks a camera to render a depth image as well, for effects that read scene depth.
class depth : public Component {
  public:
    Ref<Camera> cam;
    DepthTextureMode mode = DepthTextureMode::None;

    void OnStart() override;
};

}  // namespace sw::game
