#pragma once

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {

/// Entry point of the one-call fade; on its own also a plain marker component that the
/// fill-amount tween of Utility attaches for the length of a tween.
class AlphaScript : public Component {
  public:
    /// Attaches a fresh AlphaTween to `TweenObj` and starts its fade to `AlphaTo` over
    /// `TweenTime` seconds after `DelayTime` seconds; `ObjActive` false switches the object
    /// off when the fade ends.
    static void AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                         Ease EaseType, bool ObjActive);
};

}  // namespace sw::game
