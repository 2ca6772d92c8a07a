/*
 * Switches menu pages as a routine: after a short wait it sends the groups out, calls the chosen
 * one in and restarts the tab buttons' pop. Instance points to the latest created handler.
 */
#include "game/ui/ui_animation_handler.hpp"

#include "game/ui/page_anim_handler.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

UIAnimationHandler* UIAnimationHandler::Instance = nullptr;

void UIAnimationHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine UIAnimationHandler::Enable_UIAnimation(int ID) {
    // The routine may belong to another component; this handler can be gone by the time
    // the wait ends.
    Ref<UIAnimationHandler> self(this);
    co_await Seconds(0.1);
    UIAnimationHandler* handler = self.Get();
    if (!handler) co_return;
    // Works on a copy, so the loop and the index check see the same list even if a group's call
    // changes the original.
    const auto groups = handler->ListOfObjects;
    for (const auto& group : groups) {
        if (PageAnimHandler* g = group.Get()) g->Call_TweenOut();
    }
    // The chosen group was sent out too, so its call in has to come last. With three groups, 0 to
    // 2 are valid; -1 or 3 leaves them all out.
    if (ID >= 0 && static_cast<std::size_t>(ID) < groups.size()) {
        if (PageAnimHandler* chosen = groups[static_cast<std::size_t>(ID)].Get())
            chosen->Call_TweenIn();
    }
    TweenEngine& tweens = TweenEngine::For(handler->engine());
    for (const auto& entry : handler->mlist_UiTabObj) {
        GameObject* tab = entry.Get();
        if (!tab) continue;
        tab->transform().localScale(glm::vec3(0.0f));
        tweens.ScaleTo(*tab, TransformTweenDef{.xyz = glm::vec3(1.0f),
                                               .time = 0.25f,
                                               .delay = handler->_delay,
                                               .ease = Ease::Spring});
    }
}

// A friend of the handler, so registration can reach the private _delay.
struct UIAnimationHandlerFields {
    static constexpr auto kDelay = &UIAnimationHandler::_delay;
};

SW_REGISTER_COMPONENT(UIAnimationHandler) {
    t.Field("ListOfObjects", &UIAnimationHandler::ListOfObjects)
        .Field("mlist_UiTabObj", &UIAnimationHandler::mlist_UiTabObj)
        .Field("_delay", UIAnimationHandlerFields::kDelay);
}

}  // namespace sw::game
