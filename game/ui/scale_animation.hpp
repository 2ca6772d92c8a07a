#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw::game {

/// Heartbeat: grows from `startposition` to `endPosition` over `speed` seconds, shrinks back
/// over `speed` seconds, rests `delay` seconds, and again, while the element is on.
class ScaleAnimation : public Component {
  public:
    glm::vec3 startposition{1.0f};  ///< resting local scale
    glm::vec3 endPosition{1.1f};    ///< peak local scale
    float delay = 0.0f;             ///< seconds of rest between beats
    float speed = 0.25f;            ///< seconds of one half of the beat

    void OnEnable() override { routine_ = StartRoutine(Beat()); }
    void OnDisable() override { StopRoutine(routine_); }

  private:
    Routine Beat();

    float time = 0.0f;
    float ll = 0.0f;
    RoutineHandle routine_;
};

}  // namespace sw::game
