/*
 * Carries a fill-amount tween from request to cleanup, with a delayed switch and a shuffle beside
 * it. RequestFillTween hands the tween engine two message names; a receiver on the tweened object
 * passes each value to SetFill and the end to CompleteFillTween. The AlphaScript added at the
 * start is the kind of marker taken off there.
 */
#include "game/ui/utility_helpers.hpp"

#include <utility>

#include "game/ui/alpha_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"

namespace sw::game::utility_helpers {

Routine SetActiveAfter(Ref<GameObject> TargetObj, bool IsActive, float Delay) {
    co_await Seconds(Delay);
    // Resolved only after the wait, so a target destroyed in the meantime is skipped.
    if (GameObject* target = TargetObj.Get()) target->SetActive(IsActive);
}

void RequestFillTween(GameObject& TweenObj, float ValueNeed, float TweenTime, float DelayTime,
                      Ease EaseType) {
    TweenObj.SetActive(true);
    TweenObj.AddComponent<AlphaScript>();
    const Image* image = TweenObj.GetComponent<Image>();
    if (!image) return;
    TweenEngine::For(TweenObj.engine())
        .Value(TweenObj, FloatTweenDef{.from = image->fillAmount,
                                       .to = ValueNeed,
                                       .onUpdate = FloatMessageTo(TweenObj, "ValueNeedTo"),
                                       .onComplete = MessageTo(TweenObj, "OnValueComplete"),
                                       .time = TweenTime,
                                       .delay = DelayTime,
                                       .ease = EaseType});
}

void CompleteFillTween(GameObject& object, bool keepActive) {
    if (!keepActive) object.SetActive(false);
    if (AlphaScript* marker = object.GetComponent<AlphaScript>()) object.engine().Destroy(marker);
}

void SetFill(GameObject& object, float value) {
    if (Image* image = object.GetComponent<Image>()) image->fillAmount = value;
}

std::vector<int>& Shuffle(std::vector<int>& array) {
    Engine* engine = Engine::Current();
    // Supplies the draws when no engine is current.
    Random fallback;
    Random& random = engine ? engine->random() : fallback;
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i) {
        // Starting at i leaves earlier slots settled: with n = 3, i = 1 picks slot 1 or 2, and the
        // last pass swaps slot 2 with itself.
        const int j = random.Range(i, n);
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
    }
    return array;
}

}  // namespace sw::game::utility_helpers
