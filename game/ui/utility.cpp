#include "game/ui/utility.hpp"

#include "game/ui/utility_helpers.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

Utility* Utility::_myScript = nullptr;
bool Utility::Is_Created = false;
bool Utility::IsNeedImageFalse = false;
Utility* Utility::original_instance_ = nullptr;

Utility* Utility::myScript() {
    if (_myScript) return _myScript;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // Only one whose OnCreate ran may be recorded: its OnDestroy is what clears the record.
    // That is the original: every later one removes itself in its OnCreate. Knowing it
    // spares a search of every object of every loaded scene, which the menu asks for twice
    // as it starts.
    if (original_instance_ && &original_instance_->engine() == engine &&
        !original_instance_->destroyRequested())
        return _myScript = original_instance_;
    return nullptr;
}

void Utility::OnCreate() {
    if (Is_Created) {
        engine().Destroy(&gameObject());
        return;
    }
    engine().DontDestroyOnLoad(&gameObject());
    Is_Created = true;
    original_ = true;
    original_instance_ = this;
}

void Utility::OnDestroy() {
    if (_myScript == this) _myScript = nullptr;
    // Without this a lost original would make every later Utility remove itself.
    if (original_) Is_Created = false;
    if (original_instance_ == this) original_instance_ = nullptr;
}

void Utility::SetActiveWithDelay(GameObject* TargetObj, bool IsActive, float Delay) {
    StartRoutine(utility_helpers::SetActiveAfter(Ref<GameObject>(TargetObj), IsActive, Delay));
}

void Utility::Value(GameObject* TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                    Ease EaseType, bool ObjActive) {
    if (!TweenObj) return;
    IsNeedImageFalse = ObjActive;
    utility_helpers::RequestFillTween(*TweenObj, ValueNeed, TweenTime, DelayTime, EaseType);
}

std::vector<int>& Utility::RandomArray_Int(std::vector<int>& array) {
    return utility_helpers::Shuffle(array);
}

void Utility::ValueNeedTo(float value) {
    utility_helpers::SetFill(gameObject(), value);
}

void Utility::OnValueComplete() {
    utility_helpers::CompleteFillTween(gameObject(), IsNeedImageFalse);
}

SW_REGISTER_COMPONENT(Utility) {
    RegisterMessage("ValueNeedTo", &Utility::ValueNeedTo);
    RegisterMessage("OnValueComplete", &Utility::OnValueComplete);
}

}  // namespace sw::game
