#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/tween/ease.hpp"

namespace sw::game {

/// The persistent utility object: delayed switching of objects, and two static helpers (a
/// fill-amount tween and an in-place shuffle). Only the first one made survives.
class Utility : public Component {
  public:
    static Utility* _myScript;
    static bool Is_Created;
    /// Keep-active flag of the fill-amount tween: false switches the object off at its end.
    static bool IsNeedImageFalse;

    /// The recorded instance; the first read finds one in the loaded scenes that has been
    /// created (so its removal clears the record) and records it.
    static Utility* myScript();

    void OnCreate() override;
    void OnDestroy() override;

    /// Sets `TargetObj`'s active flag to `IsActive` after `Delay` seconds, on a routine of
    /// this persistent object (so it completes across scene loads).
    void SetActiveWithDelay(GameObject* TargetObj, bool IsActive, float Delay);
    static void Value(GameObject* TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                      Ease EaseType, bool ObjActive);
    static std::vector<int>& RandomArray_Int(std::vector<int>& array);

    // Tween handlers, reached by name on the tweened object.
    void ValueNeedTo(float value);
    void OnValueComplete();

  private:
    bool original_ = false;              // the instance that set Is_Created
    static Utility* original_instance_;  // that instance while it lives
};

}  // namespace sw::game
