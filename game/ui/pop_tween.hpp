#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

/// A throbbing pulse: each time the object is switched on, its scale swings for ever
/// between where it stands and 1.1, 0.25 s each way.
class PopTween : public Component {
  public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kHalfPeriod = 0.25f;  ///< seconds each way

    void OnEnable() override;
    /// Ends the pulse and puts the scale back where it started, so that switching the
    /// object on again neither stacks a second pulse on the first nor starts mid-swing.
    void OnDisable() override;

  private:
    TweenId pulse_ = 0;
    glm::vec3 restScale_{1.0f};
};

/// Requests the pulse of PopTween and PopTweenCustom on `object` up to `scaleTo` on x and y.
TweenId RequestPulse(GameObject& object, float scaleTo);

}  // namespace sw::game
