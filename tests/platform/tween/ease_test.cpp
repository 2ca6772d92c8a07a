// Every curve against Penner's published equations (spring and punch against the common
// tween-library formulas) at the ends, the middle and, for in-out curves, a quarter.
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/ease.hpp"

namespace sw {
namespace {

// One row of expected values for a curve. The value at the start has no field because each curve
// must begin at exactly 0.
struct EaseCase {
    Ease ease;
    float atHalf;
    float atQuarter;  // NaN: not checked
    // Kept per row because Punch returns to 0, while the other curves end at 1.
    float atEnd;
};

constexpr float kSkip = __builtin_nanf("");

const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.25f, 1},
    {Ease::InQuad, 0.25f, kSkip, 1},
    {Ease::OutQuad, 0.75f, kSkip, 1},
    {Ease::InOutQuad, 0.5f, 0.125f, 1},
    {Ease::InCubic, 0.125f, kSkip, 1},
    {Ease::OutCubic, 0.875f, kSkip, 1},
    {Ease::InOutCubic, 0.5f, 0.0625f, 1},
    {Ease::InQuart, 0.0625f, kSkip, 1},
    {Ease::OutQuart, 0.9375f, kSkip, 1},
    {Ease::InOutQuart, 0.5f, 0.03125f, 1},
    {Ease::InQuint, 0.03125f, kSkip, 1},
    {Ease::OutQuint, 0.96875f, kSkip, 1},
    {Ease::InOutQuint, 0.5f, 0.015625f, 1},
    {Ease::InSine, 0.29289322f, kSkip, 1},
    {Ease::OutSine, 0.70710678f, kSkip, 1},
    {Ease::InOutSine, 0.5f, 0.14644661f, 1},
    {Ease::InExpo, 0.03125f, kSkip, 1},
    {Ease::OutExpo, 0.96875f, kSkip, 1},
    {Ease::InOutExpo, 0.5f, 0.015625f, 1},
    {Ease::InCirc, 0.13397460f, kSkip, 1},
    {Ease::OutCirc, 0.86602540f, kSkip, 1},
    {Ease::InOutCirc, 0.5f, 0.06698730f, 1},
    {Ease::InBounce, 0.234375f, kSkip, 1},
    {Ease::OutBounce, 0.765625f, kSkip, 1},
    {Ease::InOutBounce, 0.5f, 0.1171875f, 1},
    {Ease::InBack, -0.0876975f, kSkip, 1},
    {Ease::OutBack, 1.0876975f, kSkip, 1},
    {Ease::InOutBack, 0.5f, -0.09968184f, 1},
    {Ease::InElastic, -0.015625f, kSkip, 1},
    {Ease::OutElastic, 1.015625f, kSkip, 1},
    {Ease::InOutElastic, 0.5f, 0.01196944f, 1},
    {Ease::Spring, 1.05101580f, kSkip, 1},
    {Ease::Punch, -0.02706329f, kSkip, 0},
};

TEST(EaseCurve, MatchesPublishedEquationsAtStartMiddleAndEnd) {
    // A curve added to the enumeration stops the build until the table grows with it.
    static_assert(std::size(kCases) == kEaseCount, "every curve needs a row");
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_EQ(EaseCurve(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseCurve(c.ease, 0.5f), c.atHalf, 2e-6f);
        // NaN is the one value unequal to itself, so this skips the rows marked kSkip.
        if (c.atQuarter == c.atQuarter) {
            EXPECT_NEAR(EaseCurve(c.ease, 0.25f), c.atQuarter, 2e-6f);
        }
        // Exact: the engine's last update must deliver the end value itself.
        EXPECT_EQ(EaseCurve(c.ease, 1.0f), c.atEnd);
    }
}

TEST(EaseCurve, ClampsTimeAndEaseValueLandsExactlyOnTheEnd) {
    // Times outside 0 to 1 are held at the nearer end, even for curves that overshoot in between.
    EXPECT_EQ(EaseCurve(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EaseCurve(Ease::InBack, 7.0f), 1.0f);
    // Compared exactly, because start plus difference computed in floats may miss the end by a
    // rounding step.
    EXPECT_EQ(EaseValue(Ease::OutExpo, 0.1f, 0.95f, 1.0f), 0.95f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, -5000.0f, 0.0f, 0.5f), -2500.0f);
    // Spring overshoots and settles.
    EXPECT_GT(EaseCurve(Ease::Spring, 0.6f), 1.0f);
    EXPECT_NEAR(EaseCurve(Ease::Spring, 0.99f), 1.0f, 0.01f);
}

}  // namespace
}  // namespace sw
