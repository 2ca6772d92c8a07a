#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

/// When PopTweenCustom asks for its pulse.
enum class AnimationsAt {
    OnCreate = 0,  ///< once, when the object is created
    OnStart = 1,   ///< once, when the scene starts
    OnEnable = 2,  ///< each time the object is switched on
};

/// PopTween's pulse with its own peak scale and moment of request.
class PopTweenCustom : public Component {
  public:
    AnimationsAt AnimationAt = AnimationsAt::OnEnable;
    float ScaleTo = 1.1f;  ///< scale the pulse reaches on x and y

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    /// A pulse requested on switch-on ends on switch-off with the scale put back, as
    /// PopTween does; the once-only pulses run for the object's life.
    void OnDisable() override;

  private:
    void Pulse();

    TweenId pulse_ = 0;
    glm::vec3 restScale_{1.0f};
};

}  // namespace sw::game
