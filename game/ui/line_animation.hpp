#pragma once

#include "platform/core/component.hpp"

namespace sw {
class Image;
class RectTransform;
}  // namespace sw

namespace sw::game {

/// A line that runs from one marker to another over `speed` seconds, fading by `animType`,
/// rests `delay` seconds and runs again, while the element is on.
class LineAnimation : public Component {
  public:
    Ref<RectTransform> startposition;  ///< where a run begins
    Ref<RectTransform> endPosition;    ///< where a run ends
    float delay = 0.0f;                ///< seconds between runs
    float speed = 1.0f;                ///< seconds of one run
    float startDelay = 0.0f;           ///< seconds before the first run
    int animType = 0;                  ///< 0: fade in, hold, fade out; other: full, then fade out
    float maxAlphaValue = 0.75f;       ///< peak alpha of animType 0

    void OnEnable() override;
    void OnDisable() override { StopRoutine(routine_); }

  private:
    Routine Run();

    float time = 0.0f;
    float ll = 0.0f;
    Ref<Image> image;
    RoutineHandle routine_;
};

}  // namespace sw::game
