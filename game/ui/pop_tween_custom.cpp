/*
 * Offers the same pulse at one of three lifecycle moments: each callback compares AnimationAt with
 * its own moment, so only the chosen one calls Pulse.
 */
#include "game/ui/pop_tween_custom.hpp"

#include "game/ui/pop_tween.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"

namespace sw::game {

void PopTweenCustom::Pulse() {
    // Saved on each request, so a scale changed while the object was off becomes the new resting
    // scale that OnDisable puts back.
    restScale_ = transform().localScale();
    pulse_ = RequestPulse(gameObject(), ScaleTo);
}

void PopTweenCustom::OnCreate() {
    if (AnimationAt == AnimationsAt::OnCreate) Pulse();
}

void PopTweenCustom::OnStart() {
    if (AnimationAt == AnimationsAt::OnStart) Pulse();
}

void PopTweenCustom::OnEnable() {
    if (AnimationAt == AnimationsAt::OnEnable) Pulse();
}

void PopTweenCustom::OnDisable() {
    if (AnimationAt != AnimationsAt::OnEnable || !pulse_) return;
    TweenEngine::For(engine()).Stop(pulse_);
    pulse_ = 0;
    transform().localScale(restScale_);
}

SW_REGISTER_COMPONENT(PopTweenCustom) {
    t.Field("AnimationAt", &PopTweenCustom::AnimationAt).Field("ScaleTo", &PopTweenCustom::ScaleTo);
}

}  // namespace sw::game
