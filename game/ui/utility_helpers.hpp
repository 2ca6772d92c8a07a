#pragma once

#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/tween/ease.hpp"

namespace sw {
class GameObject;
}

// The body shared by Utility and UtilityRS, which the game keeps as two classes.
namespace sw::game::utility_helpers {

/// Waits `Delay` seconds of game time, then sets the target's active flag if it still exists.
Routine SetActiveAfter(Ref<GameObject> TargetObj, bool IsActive, float Delay);

/// Switches `TweenObj` on, marks it with an AlphaScript and tweens its image's fill amount
/// to `ValueNeed`, reporting "ValueNeedTo" and "OnValueComplete" to the object by name.
void RequestFillTween(GameObject& TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                      Ease EaseType);

/// The receiving end of RequestFillTween's completion: switches the object off unless
/// `keepActive`, then takes one AlphaScript marker off it.
void CompleteFillTween(GameObject& object, bool keepActive);

/// Sets the fill amount of the object's image.
void SetFill(GameObject& object, float value);

/// In-place shuffle: entry i swaps with a uniformly drawn j, i <= j < n.
std::vector<int>& Shuffle(std::vector<int>& array);

}  // namespace sw::game::utility_helpers
