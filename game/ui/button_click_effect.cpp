/*
 * Answers a press with two scale tweens requested together and left to the tween engine, and keeps
 * no ids for them.
 */
#include "game/ui/button_click_effect.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw::game {

void RequestPressBounce(GameObject& object) {
    TweenEngine& tweens = TweenEngine::For(object.engine());
    tweens.ScaleTo(object,
                   TransformTweenDef{
                       .xyz = glm::vec3(0.9f), .time = 0.1f, .delay = 0.0f, .ease = Ease::Linear});
    // The delay equals the shrink's duration, so growing starts as shrinking ends and the whole
    // bounce takes 0.35 s.
    tweens.ScaleTo(
        object, TransformTweenDef{
                    .xyz = glm::vec3(1.0f), .time = 0.25f, .delay = 0.1f, .ease = Ease::OutBounce});
}

void ButtonClickEffect::OnPointerDown(const PointerEvent&) {
    if (GameObject* object = _obj.Get()) RequestPressBounce(*object);
}

SW_REGISTER_COMPONENT(ButtonClickEffect) {}

}  // namespace sw::game
