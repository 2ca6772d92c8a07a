/*
 * Puts one UI element away when it is enabled, then animates it in or out on request with the
 * effect chosen by m_EffectType. Set_InitialPos records the home state and hides the element;
 * Call_Anim and Reverse_Anim both go to Animate, which turns the direction into targets, times and
 * delays. Slides, fills and fades run as value tweens whose callbacks write through small handlers
 * such as MoveToObj, while scales go straight to ScaleTo. The recorded position and colour link
 * the two halves, so Set_InitialPos has to run before Animate.
 */
#include "game/ui/tween_handler.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

TweenEngine& TweenHandler::tweens() const {
    return TweenEngine::For(engine());
}

Text* TweenHandler::FadeText() const {
    return GetComponent<Text>();
}

Image* TweenHandler::FadeImage() const {
    return GetComponent<Image>();
}

// m_rect has to be filled first, because the slide case of Set_InitialPos reads the home position
// through it and does nothing when it is empty.
void TweenHandler::OnEnable() {
    m_rect = GetComponent<RectTransform>();
    Set_InitialPos();
}

// Only the axis of the slide changes. From {120, 40}, Left gives {-5000, 40} and Up gives {120,
// 1500}; None gives the point back unchanged.
glm::vec2 TweenHandler::OffScreenPoint(glm::vec2 from) const {
    switch (m_SlideFrom) {
        case e_SlideFrom::Left:
            return {kLeftX, from.y};
        case e_SlideFrom::Right:
            return {kRightX, from.y};
        case e_SlideFrom::Up:
            return {from.x, kUpY};
        case e_SlideFrom::Down:
            return {from.x, kDownY};
        case e_SlideFrom::None:
            break;
    }
    return from;
}

// Runs again at each enable, so the position or colour the element has at that moment becomes its
// home. A sliding element must therefore stand at its resting place when it is switched on.
void TweenHandler::Set_InitialPos() {
    Image* image = FadeImage();
    switch (m_EffectType) {
        case e_EffectType::Slide:
            if (RectTransform* rect = m_rect.Get()) {
                // Home is read before the move; in the other order the off-screen point would be
                // recorded and the slide in would have nowhere to go.
                mv_PosVec = rect->anchoredPosition();
                if (m_SlideFrom != e_SlideFrom::None)
                    rect->anchoredPosition(OffScreenPoint(mv_PosVec));
            }
            break;
        // The previous scale is not recorded. Animate brings scaled elements back to 1, so that is
        // the only resting size these three scale effects support.
        case e_EffectType::Scale:
            transform().localScale(glm::vec3(0.0f));
            break;
        case e_EffectType::AlphaFade:
            if (mb_IsText) {
                if (Text* text = FadeText()) {
                    mc_Originalcolor = text->color;
                    text->alpha(0.0f);
                }
            } else if (image) {
                // The colour is taken before its alpha is cleared, since the way out fades toward
                // this recorded alpha.
                mc_Originalcolor = image->color;
                image->alpha(0.0f);
            }
            break;
        case e_EffectType::ImageFill:
            if (image) image->fillAmount = 0.0f;
            break;
        case e_EffectType::Scale_X:
            transform().localScale({0.0f, 1.0f, 1.0f});
            break;
        case e_EffectType::Scale_Y:
            transform().localScale({1.0f, 0.0f, 1.0f});
            break;
    }
    if (mb_WithAlphaFade && image) {
        mc_Originalcolor = image->color;
        image->alpha(0.0f);
    }
    // A backdrop is switched off as well, whatever its effect, and stays so until Animate enables
    // it again.
    if (mb_isBG && image) image->enabled(false);
}

// Starts one float tween that writes the alpha at each update and lets a completion handler set
// the final value. The text flag picks the text or the image handlers, and in picks which
// completion runs. The callbacks hold a Ref, so a tween that outlives the element does nothing. No
// loopType is passed, unlike in the other effects.
void TweenHandler::RequestAlphaFade(float from, float to, float time, float delay, bool text,
                                    bool in) {
    // The element's own handlers, called directly: a second handler on the same object has
    // its own tweens and must not hear these.
    Ref<TweenHandler> self(this);
    tweens().Value(gameObject(), FloatTweenDef{.from = from,
                                               .to = to,
                                               .onUpdate =
                                                   [self, text](float v) {
                                                       if (TweenHandler* h = self.Get())
                                                           text ? h->TextFade(v) : h->SpriteFade(v);
                                                   },
                                               .onComplete =
                                                   [self, text, in] {
                                                       TweenHandler* h = self.Get();
                                                       if (!h) return;
                                                       if (text) {
                                                           in ? h->OnTextFadeComplete()
                                                              : h->OnTextFadeReverseComplete();
                                                       } else {
                                                           in ? h->OnSpriteFadeComplete()
                                                              : h->OnSpriteFadeReverseComplete();
                                                       }
                                                   },
                                               .time = time,
                                               .delay = delay,
                                               .ease = effectType});
}

void TweenHandler::Call_Anim() {
    Animate(true);
}

void TweenHandler::Reverse_Anim() {
    Animate(false);
}

// Requests the main effect and then, separately, the optional accompanying fade, so a slide with
// mb_WithAlphaFade moves and fades together. A missing image, text or rect transform skips just
// the part that needs it.
void TweenHandler::Animate(bool in) {
    Image* image = FadeImage();
    Ref<TweenHandler> self(this);
    // The way out starts at once (the fades keep their own reverse delay) and the scales
    // collapse fast and linearly, whatever the element's own time and curve.
    const float delay = in ? mf_Delay : 0.0f;
    switch (m_EffectType) {
        case e_EffectType::Slide: {
            RectTransform* rect = m_rect.Get();
            if (!rect || m_SlideFrom == e_SlideFrom::None) break;
            // Starting from the present position lets a reversal midway go on without a jump. With
            // Right and a home of {0, 40}, the way in runs from x 1500 to 0 and the way out from 0
            // to 1500, both at y 40.
            const glm::vec2 here = rect->anchoredPosition();
            tweens().Value(gameObject(), Vec2TweenDef{.from = here,
                                                      .to = in ? mv_PosVec : OffScreenPoint(here),
                                                      .onUpdate =
                                                          [self](glm::vec2 p) {
                                                              if (TweenHandler* h = self.Get())
                                                                  h->MoveToObj(p);
                                                          },
                                                      .time = mf_Time,
                                                      .delay = delay,
                                                      .ease = effectType,
                                                      .loop = loopType});
            break;
        }
        case e_EffectType::Scale: {
            const float to = in ? 1.0f : 0.0f;
            tweens().ScaleTo(gameObject(), TransformTweenDef{.x = to,
                                                             .y = to,
                                                             .time = in ? mf_Time : 0.1f,
                                                             .delay = delay,
                                                             .ease = in ? effectType : Ease::Linear,
                                                             .loop = loopType,
                                                             .local = true});
            break;
        }
        case e_EffectType::AlphaFade:
            // The fade-in is 0.1 s shorter than the other animations; the fade-out is not.
            if (mb_IsText) {
                // With mf_Time 0.5 and mf_Delay 0.2 the fade in lasts 0.4 s and ends 0.6 s after
                // the call. On the way out the full 0.5 s follows mf_RevDelay instead.
                if (Text* text = FadeText()) {
                    RequestAlphaFade(text->alpha(), in ? mf_AlphaVal : 0.0f,
                                     in ? mf_Time - 0.1f : mf_Time, in ? mf_Delay : mf_RevDelay,
                                     true, in);
                }
            } else if (image) {
                // Out, it fades toward the alpha the image had when enabled; the completion
                // then clears it.
                RequestAlphaFade(image->alpha(), in ? mf_AlphaVal : mc_Originalcolor.w,
                                 in ? mf_Time - 0.1f : mf_Time, in ? mf_Delay : mf_RevDelay, false,
                                 in);
            }
            break;
        case e_EffectType::ImageFill:
            if (!image) break;
            // The fill runs between fixed ends rather than from the present amount, so a reversal
            // midway starts from mf_FillVal again.
            tweens().Value(gameObject(), FloatTweenDef{.from = in ? 0.0f : mf_FillVal,
                                                       .to = in ? mf_FillVal : 0.0f,
                                                       .onUpdate =
                                                           [self](float v) {
                                                               if (TweenHandler* h = self.Get())
                                                                   h->ChangeVal(v);
                                                           },
                                                       .time = mf_Time,
                                                       .delay = delay,
                                                       .ease = effectType,
                                                       .loop = loopType});
            break;
        case e_EffectType::Scale_X:
        // Both cases share one definition, and only the effect's own axis is given a target.
        case e_EffectType::Scale_Y: {
            // Out, zero length: the axis collapses at the tween engine's next update.
            TransformTweenDef def{.time = in ? mf_Time : 0.0f,
                                  .delay = delay,
                                  .ease = in ? effectType : Ease::Linear,
                                  .loop = loopType,
                                  .local = true};
            (m_EffectType == e_EffectType::Scale_X ? def.x : def.y) = in ? 1.0f : 0.0f;
            tweens().ScaleTo(gameObject(), def);
            break;
        }
    }
    // This fade takes the common delay, which is 0 on the way out, so mf_RevDelay matters only to
    // the AlphaFade effect. With a recorded alpha of 0.8 and mf_AlphaVal 1, the image goes from 1
    // to 0.8 and the completion then sets it to 0.
    if (mb_WithAlphaFade && image) {
        RequestAlphaFade(image->alpha(), in ? mf_AlphaVal : mc_Originalcolor.w,
                         in ? mf_Time - 0.1f : mf_Time, delay, false, in);
    }
    // The backdrop shows at once, before any delay has passed, and goes at once.
    if (mb_isBG && image) image->enabled(in);
}

void TweenHandler::MoveToObj(glm::vec2 position) {
    if (RectTransform* rect = m_rect.Get()) rect->anchoredPosition(position);
}

void TweenHandler::ChangeVal(float newVal) {
    if (Image* image = FadeImage()) image->fillAmount = newVal;
}

void TweenHandler::TextFade(float value) {
    if (Text* text = FadeText()) text->alpha(value);
}

void TweenHandler::SpriteFade(float value) {
    if (Image* image = FadeImage()) image->alpha(value);
}

// Reads mf_AlphaVal when the tween ends, so a value changed in the meantime wins over the target
// the tween was started with.
void TweenHandler::OnTextFadeComplete() {
    TextFade(mf_AlphaVal);
}

void TweenHandler::OnSpriteFadeComplete() {
    SpriteFade(mf_AlphaVal);
}

void TweenHandler::OnTextFadeReverseComplete() {
    TextFade(0.0f);
}

// This step is what brings the image to zero, because its fade out ends at the recorded alpha,
// which need not be 0.
void TweenHandler::OnSpriteFadeReverseComplete() {
    SpriteFade(0.0f);
}

// m_rect is left out because OnEnable looks it up. mv_PosVec is listed, but a scene value lasts
// only until a sliding element with a rect transform is enabled and records its own.
SW_REGISTER_COMPONENT(TweenHandler) {
    t.Field("m_EffectType", &TweenHandler::m_EffectType)
        .Field("mb_WithAlphaFade", &TweenHandler::mb_WithAlphaFade)
        .Field("mb_isBG", &TweenHandler::mb_isBG)
        .Field("m_SlideFrom", &TweenHandler::m_SlideFrom)
        .Field("effectType", &TweenHandler::effectType)
        .Field("loopType", &TweenHandler::loopType)
        .Field("mf_AlphaVal", &TweenHandler::mf_AlphaVal)
        .Field("mf_Time", &TweenHandler::mf_Time)
        .Field("mf_Delay", &TweenHandler::mf_Delay)
        .Field("mf_RevDelay", &TweenHandler::mf_RevDelay)
        .Field("mf_FillVal", &TweenHandler::mf_FillVal)
        .Field("mb_IsText", &TweenHandler::mb_IsText)
        .Field("mc_Originalcolor", &TweenHandler::mc_Originalcolor)
        .Field("mv_PosVec", &TweenHandler::mv_PosVec);
    // Data refers to these handlers by the quoted names, so renaming a method must not change its
    // string.
    RegisterMessage("MoveToObj", &TweenHandler::MoveToObj);
    RegisterMessage("ChangeVal", &TweenHandler::ChangeVal);
    RegisterMessage("TextFade", &TweenHandler::TextFade);
    RegisterMessage("SpriteFade", &TweenHandler::SpriteFade);
    RegisterMessage("OnTextFadeComplete", &TweenHandler::OnTextFadeComplete);
    RegisterMessage("OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete);
    RegisterMessage("OnTextFadeReverseComplete", &TweenHandler::OnTextFadeReverseComplete);
    RegisterMessage("OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete);
}

}  // namespace sw::game
