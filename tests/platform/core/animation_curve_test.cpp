/*
 * Checks a curve made of timed keys in three stages: evaluating it between and beyond its keys,
 * reading it from JSON and writing it back, and refusing bad data with a precise message. Expected
 * values are worked out from the cubic Hermite formula or from slopes between neighbouring keys.
 * The small component registered here lets the last test send a bad curve through level loading,
 * where the curve's own error has to arrive together with the file and field it came from.
 */
#include "platform/core/animation_curve.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/blueprint.hpp"
#include "platform/core/component_registry.hpp"

namespace sw {
namespace {

struct CurveHolder : Component {
    AnimationCurve pace;
};

// The quoted name is what level data writes as the component's type, and it differs from the
// struct's name.
SW_REGISTER_COMPONENT_AS(CurveHolder, "AnimationCurveTestHolder") {
    t.Field("pace", &CurveHolder::pace);
}

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsTheEndValuesOutside) {
    const AnimationCurve bump({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    struct Case {
        float t, value;
    };
    // Times -3 and 7 lie beyond the first and last keys, so they show that the ends are held and
    // not extrapolated.
    for (const Case c : {Case{-3.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 1.0f}, Case{1.0f, 0.0f},
                         Case{7.0f, 0.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(bump.Evaluate(c.t), c.value);
    }
    // The peak's worked-out tangent is flat (its neighbours are level), so the bump is
    // symmetric and never overshoots between keys.
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), bump.Evaluate(0.75f));
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) EXPECT_LE(bump.Evaluate(t), 1.0f + 1e-6f);

    // A curve without keys evaluates to zero.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.7f).Evaluate(-1.0f), 0.7f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.7f).Evaluate(9.0f), 0.7f);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
    // Two keys without tangents are a straight line.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // The line runs from (1, 2) to (3, 6), a slope of 2, so half a second in adds 1.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 5.0f);
    // Flat ends make the smoothstep: 3s² − 2s³.
    const AnimationCurve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    // The segment is 2 long, so time 0.5 is s = 0.25, and the result is 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 3 * 0.0625f - 2 * 0.015625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 0.5f);
    // A steep out-tangent overshoots the next key on the way.
    const AnimationCurve kick({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // At s = 0.6 the end value contributes 0.648 and the tangent 4 × 0.096 = 0.384, which makes
    // 1.032.
    EXPECT_GT(kick.Evaluate(0.6f), 1.0f);
    // In- and out-tangent of one key act on different sides of it.
    const AnimationCurve corner(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, -8.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    // Just before the middle key its flat in-tangent rules. Just after it the out-tangent of -8
    // does: at s = 0.2 the curve is 1 - 8 × 0.128 = -0.024.
    EXPECT_NEAR(corner.Evaluate(0.99f), 1.0f, 1e-3f);
    EXPECT_LT(corner.Evaluate(1.2f), 0.0f);

    // Two keys at one time would leave a segment of zero length, so the constructor throws.
    EXPECT_THROW(AnimationCurve({{0.5f, 0.0f}, {0.5f, 1.0f}}), std::invalid_argument);
}

TEST(AnimationCurve, ReadsEveryKeyFormAndWritesItBackUnchanged) {
    // The keys mix pairs, four-number arrays and objects, with tangents partly left out and the
    // object parts in either order.
    const Json data = Json::parse(R"([
        [0, 0],
        {"time": 0.25, "value": 2, "outTangent": -1},
        [0.5, 1, 3, 4],
        {"value": 0, "time": 1, "inTangent": 0.5}
    ])");
    AnimationCurve curve;
    ASSERT_EQ(AnimationCurve::Parse(data, &curve), "");
    ASSERT_EQ(curve.keys().size(), 4u);
    const auto& k = curve.keys();
    EXPECT_FLOAT_EQ(k[1].time, 0.25f);
    EXPECT_FLOAT_EQ(k[1].outTangent, -1.0f);
    // The slope runs from key 0 to key 2, giving 2; the key's own value plays no part.
    EXPECT_FLOAT_EQ(k[1].inTangent, (1.0f - 0.0f) / 0.5f);  // from its neighbours
    EXPECT_FLOAT_EQ(k[2].inTangent, 3.0f);
    EXPECT_FLOAT_EQ(k[2].outTangent, 4.0f);
    EXPECT_FLOAT_EQ(k[3].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(k[3].outTangent, (0.0f - 1.0f) / 0.5f);  // towards its one neighbour

    AnimationCurve again;
    ASSERT_EQ(AnimationCurve::Parse(curve.ToJson(), &again), "");
    EXPECT_EQ(again, curve);
    // An empty array is valid and replaces the keys read just before.
    EXPECT_EQ(AnimationCurve::Parse(Json::array(), &again), "");
    EXPECT_TRUE(again.empty());
}

TEST(AnimationCurve, BadDataSaysWhichKeyAndWhatWasWrong) {
    struct Case {
        const char* data;
        const char* error;
    };
    const Case cases[] = {
        {R"({"time": 0, "value": 1})", "expected an array of curve keys"},
        {R"([[0, 0], [0.5]])",
         "key 1: expected [time, value] or [time, value, inTangent, "
         "outTangent], got 1 items"},
        {R"([[0, 0, 1]])", "got 3 items"},
        {R"([[0, "high"]])", "key 0: value: expected a number, got \"high\""},
        {R"([[0, 0], [1, 1, 0, 1e39]])", "key 1: outTangent: expected a number, got 1e+39"},
        {R"([{"time": 0}])", "key 0: missing \"value\""},
        {R"([{"time": 0, "value": 1, "tangent": 2}])", "key 0: unknown part \"tangent\""},
        {R"([[0, 0], [0.5, 1], [0.5, 2]])", "key 2: time 0.5 is not after the previous key's 0.5"},
        {R"([[1, 0], [0.2, 1]])", "key 1: time 0.2 is not after the previous key's 1"},
        {R"([7])", "key 0: expected [time, value] or an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // None of the inputs would give 5 at time 0, so even a partly written curve would show.
        AnimationCurve curve = AnimationCurve::Constant(5.0f);
        const std::string error = AnimationCurve::Parse(Json::parse(c.data), &curve);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 5.0f) << "a refused curve must leave the old one";
    }
}

TEST(AnimationCurve, LevelDataErrorNamesTheFileTheFieldAndTheValue) {
    const Json level = Json::parse(R"({"name": "Ramp", "components": [
        {"type": "AnimationCurveTestHolder", "pace": [[0, 0], [0, 1]]}]})");
    try {
        Blueprint::FromJson(level, "levels/world01/level04.json");
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // can't swallow it.
        FAIL() << "the curve was taken";
    } catch (const BlueprintError& e) {
        const std::string text = e.what();
        // The message has to carry the file name given to FromJson, the field, the curve's own
        // complaint and the refused value in compact JSON.
        for (const char* part :
             {"levels/world01/level04.json", "pace", "key 1: time 0 is not after", "[[0,0],[0,1]]"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

}  // namespace
}  // namespace sw
