#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Spins one object about its own up axis (a turning cube or drum standing upright).
class RotateCube : public Component {
  public:
    Ref<GameObject> RotateObject;  ///< the object turned
    float SpeedOfObject = 0.0f;    ///< degrees per second
    void OnUpdate() override;
};

}  // namespace sw::game
