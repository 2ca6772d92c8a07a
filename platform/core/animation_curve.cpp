/*
 * Builds keyframed curves and reads values off them. Keys from code and from data both go through
 * the constructor, which checks their order and settles missing tangents, so Evaluate can count on
 * rising times and complete tangents. Parse checks the same order beforehand and reports trouble
 * as text, so bad data does not reach the constructor's throw. ToJson writes the settled tangents,
 * and Parse takes them back as given.
 */
#include "platform/core/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sw {
namespace {

// Default stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string gives
// 0.500000.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A number that a float holds without turning infinite.
bool ReadNumber(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The bound lies just under the largest float, about 3.4e38; `out` is left alone when the
    // number is refused.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

std::string ReadKey(const Json& v, CurveKey& key) {
    // The order matches both the array form and the indices of `parts` below.
    static const char* kParts[] = {"time", "value", "inTangent", "outTangent"};
    if (v.is_array()) {
        // Three items are refused: the array form gives both tangents or neither, while the object
        // form may give just one.
        if (v.size() != 2 && v.size() != 4)
            return "expected [time, value] or [time, value, inTangent, outTangent], got " +
                   std::to_string(v.size()) + " items";
        float parts[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!ReadNumber(v[i], parts[i]))
                return std::string(kParts[i]) + ": expected a number, got " + v[i].dump();
        }
        key.time = parts[0];
        key.value = parts[1];
        if (v.size() == 4) {
            key.inTangent = parts[2];
            key.outTangent = parts[3];
        }
        return "";
    }
    if (v.is_object()) {
        for (const auto& item : v.items()) {
            if (std::find_if(std::begin(kParts), std::end(kParts),
                             [&](const char* p) { return item.key() == p; }) == std::end(kParts))
                return "unknown part \"" + item.key() + "\"";
        }
        for (const char* required : {"time", "value"}) {
            if (!v.contains(required)) return std::string("missing \"") + required + "\"";
        }
        float parts[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            if (!v.contains(kParts[i])) continue;
            if (!ReadNumber(v[kParts[i]], parts[i]))
                return std::string(kParts[i]) + ": expected a number, got " + v[kParts[i]].dump();
        }
        key.time = parts[0];
        key.value = parts[1];
        // An absent tangent stays unset and does not become the 0 held in `parts`, so the
        // constructor works it out.
        if (v.contains("inTangent")) key.inTangent = parts[2];
        if (v.contains("outTangent")) key.outTangent = parts[3];
        return "";
    }
    return "expected [time, value] or an object with \"time\" and \"value\", got " + v.dump();
}

}  // namespace

AnimationCurve::AnimationCurve(const std::vector<CurveKey>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The negated `>` refuses a NaN time along with equal and falling ones. Strictly rising
        // times also keep the slope division below from a zero divisor.
        if (!(keys[i].time > keys[i - 1].time))
            throw std::invalid_argument("curve key " + std::to_string(i) + ": time " +
                                        Number(keys[i].time) + " is not after " +
                                        Number(keys[i - 1].time));
    }
    const std::size_t n = keys.size();
    keys_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CurveKey& k = keys[i];
        float slope = 0.0f;
        if (n > 1) {
            // An end key stands in for the neighbour it lacks. Keys (0, 0), (1, 2) and (3, 3) get
            // slopes 2, 1 and 0.5; a single key keeps 0.
            const CurveKey& a = keys[i == 0 ? 0 : i - 1];
            const CurveKey& b = keys[i + 1 == n ? n - 1 : i + 1];
            slope = (b.value - a.value) / (b.time - a.time);
        }
        keys_.push_back(
            Keyframe{k.time, k.value, k.inTangent.value_or(slope), k.outTangent.value_or(slope)});
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({CurveKey{t0, v0}, CurveKey{t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({CurveKey{0.0f, value}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // NaN has to be caught before the search: it fails both range tests, and upper_bound would
    // then return end().
    if (std::isnan(t)) return keys_.front().value;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The first key after t; t lies strictly inside the keys here.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(after - 1);
    const Keyframe& b = *after;
    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights of the two values and two tangents. Tangents are per unit of time while s
    // runs from 0 to 1 over the segment, hence the factor `span`. Between (0, 0) and (2, 4) with
    // slopes of 2, t = 1 gives 0.5 + 2 − 0.5 = 2.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::string AnimationCurve::Parse(const Json& data, AnimationCurve* out) {
    if (!data.is_array()) return "expected an array of curve keys";
    std::vector<CurveKey> keys(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::string error = ReadKey(data[i], keys[i]);
        if (!error.empty()) return "key " + std::to_string(i) + ": " + error;
        if (i > 0 && !(keys[i].time > keys[i - 1].time))
            return "key " + std::to_string(i) + ": time " + Number(keys[i].time) +
                   " is not after the previous key's " + Number(keys[i - 1].time);
    }
    // Reached only when each key has passed, so a failed read leaves the old curve in place. An
    // empty array passes and gives an empty curve.
    if (out) *out = AnimationCurve(keys);
    return "";
}

Json AnimationCurve::ToJson() const {
    Json out = Json::array();
    for (const Keyframe& k : keys_)
        out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return out;
}

}  // namespace sw
