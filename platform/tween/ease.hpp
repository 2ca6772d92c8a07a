#pragma once

#include <string_view>

namespace sw {

/// Ease curves of the tween engine. Data files store the number, so append new curves at
/// the end and never reorder.
enum class Ease {
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,  ///< overshoots the end and settles on it
    Punch,   ///< a decaying shake that starts and ends at the start value
};

/// Number of curves in `Ease`.
inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

/// Progress along `ease` at normalised time `t` (0..1, clamped): 0 at t = 0 and exactly 1 at
/// t = 1 for every curve but Punch, which is 0 at both ends.
float EaseCurve(Ease ease, float t);

/// The value between `from` and `to` at normalised time `t` along `ease`; exactly `to` once
/// the curve reaches 1.
inline float EaseValue(Ease ease, float from, float to, float t) {
    const float e = EaseCurve(ease, t);
    return e == 1.0f ? to : from + (to - from) * e;
}

/// Name of a curve as written in traces and dumps ("OutExpo").
std::string_view EaseName(Ease ease);

}  // namespace sw
