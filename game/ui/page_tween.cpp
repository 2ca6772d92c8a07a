/*
 * Opens a page by scheduling all its parts' tweens in one call, staggered by a shared running
 * delay, and closes it by switching it off. Before scheduling, each part is brought back to a
 * known state, because the slides end wherever a part stands when they are requested. The
 * remembered home positions carry that state from one opening to the next.
 */
#include "game/ui/page_tween.hpp"

#include <algorithm>

#include "game/ui/alpha_script.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

constexpr float kDropFromY = 1000.0f;
constexpr float kRiseFromY = -1000.0f;
constexpr float kLeftFromX = -2000.0f;
constexpr float kRightFromX = 2000.0f;

}  // namespace

void PageTween::OnCreate() {
    // Recording comes before hiding, so a page that starts switched off is recorded too.
    RecordInstance();
    ClearBackdrops();
    if (HidesWhenCreated()) gameObject().SetActive(false);
}

void PageTween::ClearBackdrops() {
    for (const auto& entry : AlphaObjs) {
        GameObject* backdrop = entry.Get();
        if (!backdrop) continue;
        // AlphFade starts from an image's current alpha, so zero here makes the next opening fade
        // up from nothing.
        if (Image* image = backdrop->GetComponent<Image>()) image->alpha(0.0f);
    }
}

void PageTween::Call_TweenIn() {
    gameObject().SetActive(true);
    TweenEngine& tweens = TweenEngine::For(engine());
    // Opened again before its entrance has ended, a page would slide its parts in to where
    // they stand mid-way (off the screen): a part still on its way starts again from where
    // the last entrance was taking it.
    for (const auto* list : {&MoveObj, &MoveObj_FromDown, &MoveObj_FromLeft, &MoveObj_FromRight}) {
        for (const auto& entry : *list) {
            GameObject* item = entry.Get();
            if (!item) continue;
            auto home = std::find_if(homes_.begin(), homes_.end(),
                                     [item](const Home& h) { return h.item.Get() == item; });
            if (home == homes_.end()) home = homes_.insert(homes_.end(), Home{entry, {}});
            // A part without tweens is taken to stand at home, so its position is recorded anew on
            // each such opening. Otherwise its current place is only a point on the way, and the
            // recorded one is restored.
            if (tweens.TweensOn(*item).empty()) {
                home->position = item->transform().localPosition();
            } else {
                tweens.Stop(*item);
                item->transform().localPosition(home->position);
            }
        }
    }
    // Growing parts need no remembered state, as their scale is set to zero below; an old tween
    // left running would compete with the new one.
    for (const auto& entry : ScaleObj) {
        if (GameObject* item = entry.Get()) tweens.Stop(*item);
    }
    // The delay runs on through all the groups: two backdrops start at 0 and 0.1 s, three drop-ins
    // at 0.2, 0.3 and 0.4 s, and the first growing item at 0.5 s.
    float d = 0.0f;
    for (const auto& entry : AlphaObjs) {
        GameObject* backdrop = entry.Get();
        if (!backdrop) continue;  // empty entries do not advance the delay
        AlphaScript::AlphFade(backdrop, kBackdropAlpha, kPartTime, d, Ease::Linear, true);
        d += kStep;
    }
    // All are shrunk now rather than at their turn, or later ones would show at their old size
    // while waiting.
    for (const auto& entry : ScaleObj) {
        if (GameObject* item = entry.Get()) item->transform().localScale(glm::vec3(0.0f));
    }
    // Advances the shared d by reference, but takes def by value so that each group can set its
    // own delays.
    auto moveFrom = [&](const std::vector<Ref<GameObject>>& list, TransformTweenDef def,
                        float step) {
        for (const auto& entry : list) {
            GameObject* item = entry.Get();
            if (!item) continue;
            def.delay = d;
            tweens.MoveFrom(*item, def);
            d += step;
        }
    };
    moveFrom(MoveObj, {.y = kDropFromY, .time = kPartTime, .ease = Ease::OutCirc}, kStep);
    for (const auto& entry : ScaleObj) {
        GameObject* item = entry.Get();
        if (!item) continue;
        // Only the plain text kind counts; a styled text grows to full size.
        const bool half = HalvesTexts() && item->GetComponent<Text>() != nullptr;
        tweens.ScaleTo(*item, {.xyz = glm::vec3(half ? 0.5f : 1.0f),
                               .time = kPartTime,
                               .delay = d,
                               .ease = Ease::Linear});
        d += kStep;
    }
    moveFrom(MoveObj_FromDown, {.y = kRiseFromY, .time = kPartTime, .ease = Ease::OutCirc}, kStep);
    moveFrom(MoveObj_FromLeft, {.x = kLeftFromX, .time = kPartTime, .ease = Ease::OutCirc}, kStep);
    moveFrom(MoveObj_FromRight, {.x = kRightFromX, .time = kPartTime, .ease = Ease::OutCirc},
             kRightSlideStep);
}

void PageTween::Call_TweenOut() {
    // No sliding or growing tween is stopped here; the next Call_TweenIn deals with those still
    // present.
    ClearBackdrops();
    gameObject().SetActive(false);
}

}  // namespace sw::game
