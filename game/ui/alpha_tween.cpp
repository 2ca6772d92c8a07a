/*
 * Runs one alpha fade through the tween engine, which calls back by message name with each value
 * and with the end. Starting a fade first retires other drivers on the object, then picks the
 * component to fade and its pair of handlers. Ending, being switched off and being replaced all
 * lead to RemoveSelf, whose removed_ flag silences whatever arrives later.
 */
#include "game/ui/alpha_tween.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/messages.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

// TweenObj must be the object this driver is attached to: the starting alpha is read from
// TweenObj, but the handlers write to the driver's own object.
void AlphaTween::ApplyAlphaTween(GameObject* TweenObj, float AlphaTo, float TweenTime,
                                 float DelayTime, Ease EaseType, bool ObjActive) {
    if (!TweenObj) return;
    TakeOver(*TweenObj);
    TweenObj->SetActive(true);
    IsNeedObjectFalse = ObjActive;
    float from = 0.0f;
    const char* onUpdate = nullptr;
    const char* onComplete = nullptr;
    // The first kind found wins, so an object with both a Text and an Image fades only its text.
    if (const Text* text = TweenObj->GetComponent<Text>()) {
        from = text->alpha();
        onUpdate = "TextFade";
        onComplete = "OnTextFadeComplete";
    } else if (const Image* image = TweenObj->GetComponent<Image>()) {
        from = image->alpha();
        onUpdate = "ImageFade";
        onComplete = "OnImageFadeComplete";
    } else if (const SpriteRenderer* sprite = TweenObj->GetComponent<SpriteRenderer>()) {
        from = sprite->color.w;
        onUpdate = "SpriteRendererFade";
        onComplete = "OnSpriteFadeComplete";
    } else {
        return;  // nothing to fade; stays attached until the object is switched off
    }
    // Addressed to this driver alone: another driver on the object must not hear this
    // fade's values or its end.
    fade_ = TweenEngine::For(TweenObj->engine())
                .Value(*TweenObj, FloatTweenDef{.from = from,
                                                .to = AlphaTo,
                                                .onUpdate = FloatMessageTo(*this, onUpdate),
                                                .onComplete = MessageTo(*this, onComplete),
                                                .time = TweenTime,
                                                .delay = DelayTime,
                                                .ease = EaseType});
}

void AlphaTween::TakeOver(GameObject& object) {
    for (const auto& c : object.components()) {
        auto* other = dynamic_cast<AlphaTween*>(c.get());
        if (!other || other == this || other->removed_) continue;
        // An id of 0 means that driver found nothing to fade and started no tween.
        if (other->fade_ != 0) TweenEngine::For(object.engine()).Stop(other->fade_);
        other->RemoveSelf();
    }
}

void AlphaTween::TextFade(float value) {
    if (removed_) return;
    if (Text* text = GetComponent<Text>()) text->alpha(value);
}

void AlphaTween::ImageFade(float value) {
    if (removed_) return;
    if (Image* image = GetComponent<Image>()) image->alpha(value);
}

void AlphaTween::SpriteRendererFade(float value) {
    if (removed_) return;
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->color.w = value;
}

void AlphaTween::EndOfFade() {
    // RemoveSelf comes before the switch-off because SetActive(false) leads to OnDisable, which
    // calls RemoveSelf again; the flag set here makes that second call do nothing.
    if (removed_) return;
    RemoveSelf();
    // The last update has delivered the target alpha already.
    if (!IsNeedObjectFalse) gameObject().SetActive(false);
}

void AlphaTween::OnDisable() {
    // The tween is not stopped here; the removed_ checks in the handlers keep its remaining
    // messages from acting.
    RemoveSelf();
}

void AlphaTween::RemoveSelf() {
    if (removed_) return;
    removed_ = true;
    engine().Destroy(this);
}

SW_REGISTER_COMPONENT(AlphaTween) {
    t.Field("IsNeedObjectFalse", &AlphaTween::IsNeedObjectFalse);
    // These names must match the strings chosen in ApplyAlphaTween, since the tween finds its
    // handlers through them.
    RegisterMessage("TextFade", &AlphaTween::TextFade);
    RegisterMessage("ImageFade", &AlphaTween::ImageFade);
    RegisterMessage("SpriteRendererFade", &AlphaTween::SpriteRendererFade);
    RegisterMessage("OnTextFadeComplete", &AlphaTween::OnTextFadeComplete);
    RegisterMessage("OnImageFadeComplete", &AlphaTween::OnImageFadeComplete);
    RegisterMessage("OnSpriteFadeComplete", &AlphaTween::OnSpriteFadeComplete);
}

}  // namespace sw::game
