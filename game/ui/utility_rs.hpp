#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {

/// A second copy of Utility's helpers with its own flag and no duplicate guard: every
/// instance records itself and survives scene loads.
class UtilityRS : public Component {
  public:
    static UtilityRS* myScript;
    static bool IsNeedImageFalse;

    void OnCreate() override;
    void OnDestroy() override;

    void SetActiveWithDelay(GameObject* TargetObj, bool IsActive, float Delay);
    static void Value(GameObject* TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                      Ease EaseType, bool ObjActive);
    static std::vector<int>& RandomArray_Int(std::vector<int>& array);

    void ValueNeedTo(float value);
    void OnValueComplete();
};

}  // namespace sw::game
