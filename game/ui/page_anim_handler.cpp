/*
 * Gathers the page's tween handlers once at creation, replacing whatever the list held, and later
 * plays them all forward or in reverse.
 */
#include "game/ui/page_anim_handler.hpp"

#include "game/ui/tween_handler.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"

namespace sw::game {

void PageAnimHandler::OnCreate() {
    Tween_Objs.clear();
    for (TweenHandler* handler : gameObject().GetComponentsInChildren<TweenHandler>(false)) {
        Tween_Objs.emplace_back(handler);
    }
}

void PageAnimHandler::Call_TweenIn() {
    // Looping over a copy keeps the iteration valid if a handler's call changes Tween_Objs;
    // entries whose handler is gone are skipped.
    const auto handlers = Tween_Objs;
    for (const auto& entry : handlers) {
        if (TweenHandler* handler = entry.Get()) handler->Call_Anim();
    }
}

void PageAnimHandler::Call_TweenOut() {
    const auto handlers = Tween_Objs;
    for (const auto& entry : handlers) {
        if (TweenHandler* handler = entry.Get()) handler->Reverse_Anim();
    }
}

SW_REGISTER_COMPONENT(PageAnimHandler) {
    t.Field("Tween_Objs", &PageAnimHandler::Tween_Objs);
}

}  // namespace sw::game
