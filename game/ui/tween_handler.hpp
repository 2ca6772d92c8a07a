#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/tween/tween_engine.hpp"

namespace sw {
class Image;
class RectTransform;
class Text;
}  // namespace sw

namespace sw::game {

enum class e_EffectType {
    Slide = 0,
    Scale = 1,
    AlphaFade = 2,
    ImageFill = 3,
    Scale_X = 4,
    Scale_Y = 5
};
enum class e_SlideFrom { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

/// One animated UI element: enabling it puts it away, Call_Anim brings it home and
/// Reverse_Anim sends it away again. Page groups drive many of these together.
class TweenHandler : public Component {
  public:
    // Off-screen points of a slide, canvas units. Left is much further out than the others,
    // so with equal durations a left slide travels faster.
    static constexpr float kLeftX = -5000.0f;
    static constexpr float kRightX = 1500.0f;
    static constexpr float kUpY = 1500.0f;
    static constexpr float kDownY = -1500.0f;

    e_EffectType m_EffectType = e_EffectType::Slide;
    bool mb_WithAlphaFade = false;
    bool mb_isBG = false;
    e_SlideFrom m_SlideFrom = e_SlideFrom::None;
    Ease effectType = Ease::OutExpo;
    LoopType loopType = LoopType::None;
    float mf_AlphaVal = 1.0f;
    float mf_Time = 0.5f;
    float mf_Delay = 0.0f;
    float mf_RevDelay = 0.0f;
    float mf_FillVal = 1.0f;
    bool mb_IsText = false;

    glm::vec4 mc_Originalcolor{1.0f};
    Ref<RectTransform> m_rect;
    glm::vec2 mv_PosVec{0.0f};

    void OnEnable() override;

    /// Captures the home state and puts the element away at once.
    void Set_InitialPos();
    /// Requests the in-animation.
    void Call_Anim();
    /// Requests the out-animation; the active flag stays as it is.
    void Reverse_Anim();

    // Tween handlers: the element's own tweens call them directly; data may also reach
    // them by name.
    void MoveToObj(glm::vec2 position);
    void ChangeVal(float newVal);
    void TextFade(float value);
    void SpriteFade(float value);
    void OnTextFadeComplete();
    void OnSpriteFadeComplete();
    void OnTextFadeReverseComplete();
    void OnSpriteFadeReverseComplete();

  private:
    glm::vec2 OffScreenPoint(glm::vec2 from) const;
    void Animate(bool in);
    void RequestAlphaFade(float from, float to, float time, float delay, bool text, bool in);
    Text* FadeText() const;
    Image* FadeImage() const;
    TweenEngine& tweens() const;
};

}  // namespace sw::game
