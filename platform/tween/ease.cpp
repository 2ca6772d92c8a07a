// Penner's easing equations, written for normalised time (b = 0, c = 1, d = 1). The guards
// at the ends make every curve land exactly on 0 and 1, which the tween engine relies on to
// deliver the end value on the last update.
#include "platform/tween/ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // Penner's s: a 10 % overshoot

// Four parabolas with the same steepness, 7.5625 = 2.75 squared, so the first reaches 1 at t =
// 1/2.75. For t = 0.5 the second applies: 7.5625 * 0.04545 squared + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        // Measures t from the middle of the arc, its low point. The added 0.75 lifts both ends of
        // the arc to 1, where it meets its neighbours; the later arcs work the same way.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    // OutBounce turned round in time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
    return 1.0f - OutBounce(1.0f - t);
}

// Elastic: amplitude 1, period 0.3 (0.45 for in-out), so s = period / 4.
float InElastic(float t) {
    const float p = 0.3f, s = p / 4.0f;
    t -= 1.0f;
    // At the end the shifted t is 0 and the quarter-period s puts the sine at -1, so the negated
    // product is 1. At the start a remainder of about -0.0005 is left, which EaseCurve's guard
    // replaces with 0.
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float OutElastic(float t) {
    const float p = 0.3f, s = p / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

float InOutElastic(float t) {
    const float p = 0.3f * 1.5f, s = p / 4.0f;
    // Each half gets its own run of t. Both formulas give 0.5 in the middle, so the halves join
    // without a jump.
    t *= 2.0f;
    if (t < 1.0f) {
        t -= 1.0f;
        return -0.5f * (std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
    }
    t -= 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

// The spring of the classic tween libraries: a sine that grows faster as it decays,
// scaled so that it overshoots early and settles on 1.
float SpringCurve(float t) {
    // Needs t no greater than 1, as a negative base under the power 2.2 gives NaN. At t = 1 the
    // sine's factor is 0 and the scale is 1, which leaves 1.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

// Punch: an exponentially decaying sine of period 0.3 around the start value.
float PunchCurve(float t) {
    const float period = 0.3f;
    // About 0.0008 is left at t = 1, so EaseCurve sets the end to 0 itself.
    return std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * kPi) / period);
}

// Expects t strictly between 0 and 1; EaseCurve, its caller, deals with the ends and with values
// outside.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            // Doubling t gives each half of the curve its own formula: 0.25 becomes 0.5 and yields
            // 0.125, while 0.75 becomes 1.5, then 0.5, and yields 0.875.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            t -= 1.0f;
            return t * t * t + 1.0f;
        }
        case Ease::InOutCubic: {
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            // Now t runs from -1 to 0, the distance to the end: an input of 0.75 becomes -0.5 and
            // yields 0.5 * (-0.125 + 2) = 0.9375.
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            t -= 1.0f;
            // An even power loses the sign of the shifted t, so the term is subtracted here, where
            // the cubic and quint forms add it.
            return -(t * t * t * t - 1.0f);
        }
        case Ease::InOutQuart: {
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        }
        case Ease::InOutQuint: {
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * (kPi / 2.0f));
        case Ease::OutSine:
            return std::sin(t * (kPi / 2.0f));
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InExpo:
            // Gives 2^-10, not 0, at t = 0; the guard in EaseCurve closes that gap, and the
            // matching one at the end of OutExpo.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            t -= 1.0f;
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * t));
        }
        case Ease::InCirc:
            // The root needs t within -1 to 1, which the clamp in EaseCurve ensures; beyond that
            // it would be NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: {
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        }
        case Ease::InOutCirc: {
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must cope with
            // results outside 0 to 1.
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            t -= 1.0f;
            return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would also halve the overshoot; the larger s of
            // about 2.59 makes up for it.
            const float s = kBackOvershoot * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::Spring:
            return SpringCurve(t);
        case Ease::Punch:
            return PunchCurve(t);
    }
    // Reached only by a value that has no case above, which then eases linearly.
    return t;
}

// EaseName indexes this by enum value, so the order must follow Ease. A missing entry still
// compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InQuad",  "OutQuad",  "InOutQuad",  "InCubic",   "OutCubic",
    "InOutCubic",   "InQuart", "OutQuart", "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint",   "InSine",  "OutSine",  "InOutSine",  "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InBounce",  "OutBounce",
    "InOutBounce",  "InBack",  "OutBack",  "InOutBack",  "InElastic", "OutElastic",
    "InOutElastic", "Spring",  "Punch"};

}  // namespace

float EaseCurve(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0.0f) return 0.0f;
    // Punch swings around its start value and returns there, so it ends on 0 where the other
    // curves end on 1.
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    // Catches values cast from outside the enum before they index past the table.
    if (i < 0 || i >= kEaseCount) return "?";
    return kNames[static_cast<std::size_t>(i)];
}

}  // namespace sw
