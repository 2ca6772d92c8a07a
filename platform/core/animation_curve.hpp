#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

namespace sw {

/// One key of a curve as data gives it: a tangent left out is worked out from the
/// neighbouring keys.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    std::optional<float> inTangent{};
    std::optional<float> outTangent{};
};

/// A keyframed curve of one value over time (or progress): cubic Hermite between keys,
/// the first and last key's value outside them. Tangents are slopes (value per unit of
/// time). An empty curve reads 0 everywhere.
class AnimationCurve {
  public:
    /// A key with both tangents settled.
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        bool operator==(const Keyframe&) const = default;
    };

    AnimationCurve() = default;
    /// Keys in strictly rising time; throws std::invalid_argument otherwise. A missing
    /// tangent of an inner key is the slope between its two neighbours, of an end key the
    /// slope to its one neighbour (so two keys make a straight line).
    explicit AnimationCurve(const std::vector<CurveKey>& keys);

    /// A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// The same value everywhere.
    static AnimationCurve Constant(float value);

    /// The curve's value at `t`; clamped to the end keys' values outside them.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    /// Reads a curve from data: an array of keys, each `[time, value]`, `[time, value,
    /// inTangent, outTangent]` or `{"time", "value", "inTangent", "outTangent"}` (tangents
    /// optional). Returns the error text (which key, which part, which value), or "" when
    /// it fits and `out` has been set (`out` may be null to only check).
    static std::string Parse(const Json& data, AnimationCurve* out);
    /// The curve as data, every key `[time, value, inTangent, outTangent]`.
    Json ToJson() const;

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldTraits<AnimationCurve> {
    static bool Check(const Json& v, FieldCheck& c) {
        c.error = AnimationCurve::Parse(v, nullptr);
        return c.error.empty();
    }
    static void Set(AnimationCurve& m, const Json& v, const FieldContext&) {
        AnimationCurve::Parse(v, &m);
    }
    static Json Get(const AnimationCurve& m, const DumpContext&) { return m.ToJson(); }
};

}  // namespace sw
