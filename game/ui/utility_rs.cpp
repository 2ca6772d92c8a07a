/*
 * Forwards the work to utility_helpers and keeps only an instance pointer and the keep-active
 * flag. Value starts a tween on the object it is given, and the messages registered here are
 * handled by a UtilityRS on that same object, which acts on its own gameObject().
 */
#include "game/ui/utility_rs.hpp"

#include "game/ui/utility_helpers.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

UtilityRS* UtilityRS::myScript = nullptr;
bool UtilityRS::IsNeedImageFalse = false;

void UtilityRS::OnCreate() {
    myScript = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void UtilityRS::OnDestroy() {
    // A later OnCreate may have replaced the record, and that newer instance must stay reachable.
    if (myScript == this) myScript = nullptr;
}

void UtilityRS::SetActiveWithDelay(GameObject* TargetObj, bool IsActive, float Delay) {
    StartRoutine(utility_helpers::SetActiveAfter(Ref<GameObject>(TargetObj), IsActive, Delay));
}

void UtilityRS::Value(GameObject* TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                      Ease EaseType, bool ObjActive) {
    if (!TweenObj) return;
    // Being static, the flag reaches OnValueComplete even though that runs on the tweened object's
    // component and not on the caller's.
    IsNeedImageFalse = ObjActive;
    utility_helpers::RequestFillTween(*TweenObj, ValueNeed, TweenTime, DelayTime, EaseType);
}

std::vector<int>& UtilityRS::RandomArray_Int(std::vector<int>& array) {
    return utility_helpers::Shuffle(array);
}

void UtilityRS::ValueNeedTo(float value) {
    utility_helpers::SetFill(gameObject(), value);
}

void UtilityRS::OnValueComplete() {
    utility_helpers::CompleteFillTween(gameObject(), IsNeedImageFalse);
}

SW_REGISTER_COMPONENT(UtilityRS) {
    RegisterMessage("ValueNeedTo", &UtilityRS::ValueNeedTo);
    RegisterMessage("OnValueComplete", &UtilityRS::OnValueComplete);
}

}  // namespace sw::game
