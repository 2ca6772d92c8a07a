#pragma once

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

/// Drives one fade of its object's text, image or sprite alpha and goes away when the fade
/// ends or when its object is switched off, whichever comes first; in the second case the
/// end of the fade (switching the object off when asked) never happens. A later fade of
/// the same object takes over from an earlier one: the earlier driver stops where it is and
/// goes, so its end (perhaps switching the object off) cannot land under the later fade.
class AlphaTween : public Component {
  public:
    /// True: the object stays on when the fade ends; false: it is switched off then.
    bool IsNeedObjectFalse = true;

    void ApplyAlphaTween(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                         Ease EaseType, bool ObjActive);

    // Tween handlers, reached by name on the faded object.
    void TextFade(float value);
    void ImageFade(float value);
    void SpriteRendererFade(float value);
    void OnTextFadeComplete() { EndOfFade(); }
    void OnImageFadeComplete() { EndOfFade(); }
    void OnSpriteFadeComplete() { EndOfFade(); }

    void OnDisable() override;

  private:
    void EndOfFade();
    void RemoveSelf();
    /// Stops and removes every other fade driver of this object.
    void TakeOver(GameObject& object);

    // Removal waits for the end of the frame; until then late messages must not act.
    bool removed_ = false;
    TweenId fade_ = 0;
};

}  // namespace sw::game
