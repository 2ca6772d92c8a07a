#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// Follows another element's rotation smoothly: each frame it turns the fraction
/// dt · `Speed` of the way from `StartRotation` to `EndRotation`.
class UIRotation : public Component {
  public:
    Ref<Transform> StartRotation;
    Ref<Transform> EndRotation;
    float Speed = 5.0f;  ///< fraction of the gap closed per second

    void OnStart() override { TakeRotations(); }
    void OnUpdate() override;

  private:
    bool TakeRotations();

    glm::quat startRotValue{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotValue{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sw::game
