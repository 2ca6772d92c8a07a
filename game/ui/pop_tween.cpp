/*
 * Starts an endless back-and-forth scale tween on switch-on and keeps its id and the starting
 * scale, so that switch-off can undo both.
 */
#include "game/ui/pop_tween.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {

TweenId RequestPulse(GameObject& object, float scaleTo) {
    return TweenEngine::For(object.engine())
        .ScaleTo(object, TransformTweenDef{.x = scaleTo,
                                           .y = scaleTo,
                                           .time = PopTween::kHalfPeriod,
                                           .ease = Ease::Linear,
                                           .loop = LoopType::PingPong,
                                           .local = true});
}

void PopTween::OnEnable() {
    // Must be read before the pulse is requested, or a mid-swing scale could be restored later.
    restScale_ = transform().localScale();
    pulse_ = RequestPulse(gameObject(), kPulseScale);
}

void PopTween::OnDisable() {
    // An id of 0 means no pulse is held, so restScale_ is not applied.
    if (!pulse_) return;
    TweenEngine::For(engine()).Stop(pulse_);
    pulse_ = 0;
    transform().localScale(restScale_);
}

SW_REGISTER_COMPONENT(PopTween) {}

}  // namespace sw::game
