/*
 * Evaluates the engine's force curve and converts tuning values from and to JSON. One table drives
 * the conversion: each row ties a field's name to three functions built on the FieldTraits of its
 * type, so checking, setting and dumping share the same names. Check has to accept an object
 * before Set applies it, since Set reports no errors and passes over unknown keys.
 */
#include "platform/vehicle/vehicle_tuning.hpp"

#include <functional>
#include <string>

namespace sw {

// Interpolates linearly between neighbouring points and holds the first y before the first point.
// On the default curve a share of 0.7 lies halfway between (0.5, 0.9) and (0.9, 0.55), which gives
// 0.725.
float EngineCurveAt(const std::vector<glm::vec2>& curve, float speedShare) {
    // Without a curve the engine pulls with full force up to top speed and not at all from there
    // on.
    if (curve.empty()) return speedShare < 1.0f ? 1.0f : 0.0f;
    if (speedShare <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const glm::vec2 a = curve[i - 1], b = curve[i];
        // Finds the right segment only if x never falls along the curve. Two points with the same
        // x form a step: exactly there the earlier y holds, just above it the later one.
        if (speedShare <= b.x) {
            const float span = b.x - a.x;
            return span > 0.0f ? a.y + (b.y - a.y) * (speedShare - a.x) / span : b.y;
        }
    }
    return 0.0f;
}

namespace {

// One row per field: its name and how it is read, checked and written.
struct TuningField {
    const char* name;
    std::function<bool(const Json&, FieldCheck&)> check;
    std::function<void(VehicleTuning&, const Json&, const FieldContext&)> set;
    std::function<Json(const VehicleTuning&, const DumpContext&)> get;
};

// M is deduced from the member pointer and selects the matching FieldTraits. The pointer is
// captured rather than a tuning object, so a row works on whichever VehicleTuning it is handed.
template <class M>
TuningField Row(const char* name, M VehicleTuning::*member) {
    return {name, [](const Json& v, FieldCheck& c) { return FieldTraits<M>::Check(v, c); },
            [member](VehicleTuning& t, const Json& v, const FieldContext& ctx) {
                FieldTraits<M>::Set(t.*member, v, ctx);
            },
            [member](const VehicleTuning& t, const DumpContext& ctx) {
                return Json(FieldTraits<M>::Get(t.*member, ctx));
            }};
}

// Built on the first call and then reused. A new field of VehicleTuning needs a row here; without
// one Check refuses its name and Get leaves it out.
const std::vector<TuningField>& Fields() {
    static const std::vector<TuningField> fields = {
        Row("mass", &VehicleTuning::mass),
        Row("centerOfMass", &VehicleTuning::centerOfMass),
        Row("topSpeed", &VehicleTuning::topSpeed),
        Row("reverseTopSpeed", &VehicleTuning::reverseTopSpeed),
        Row("engineForce", &VehicleTuning::engineForce),
        Row("engineCurve", &VehicleTuning::engineCurve),
        Row("drive", &VehicleTuning::drive),
        Row("brakeForce", &VehicleTuning::brakeForce),
        Row("handbrakeForce", &VehicleTuning::handbrakeForce),
        Row("grip", &VehicleTuning::grip),
        Row("handbrakeGrip", &VehicleTuning::handbrakeGrip),
        Row("tyreStiffness", &VehicleTuning::tyreStiffness),
        Row("maxSteerAngle", &VehicleTuning::maxSteerAngle),
        Row("highSpeedSteerAngle", &VehicleTuning::highSpeedSteerAngle),
        Row("steerSpeed", &VehicleTuning::steerSpeed),
        Row("wheelRadius", &VehicleTuning::wheelRadius),
        Row("suspensionTravel", &VehicleTuning::suspensionTravel),
        Row("suspensionStiffness", &VehicleTuning::suspensionStiffness),
        Row("suspensionDamping", &VehicleTuning::suspensionDamping),
        Row("maxSuspensionForce", &VehicleTuning::maxSuspensionForce),
        Row("antiRoll", &VehicleTuning::antiRoll),
        Row("rollInfluence", &VehicleTuning::rollInfluence),
        Row("rollingResistance", &VehicleTuning::rollingResistance),
        Row("airDrag", &VehicleTuning::airDrag),
        Row("downforce", &VehicleTuning::downforce),
        Row("airUpright", &VehicleTuning::airUpright),
        Row("airSpinDamping", &VehicleTuning::airSpinDamping),
        Row("airControl", &VehicleTuning::airControl),
        Row("coastBrake", &VehicleTuning::coastBrake),
        Row("trackWidth", &VehicleTuning::trackWidth),
        Row("wheelBase", &VehicleTuning::wheelBase),
        Row("wheelHeight", &VehicleTuning::wheelHeight),
    };
    return fields;
}

// Null means an unknown name. The pointer stays valid because the table never changes once built.
const TuningField* FindField(const std::string& name) {
    for (const TuningField& f : Fields()) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

}  // namespace

// Stops at the first problem, leaving its message in `c.error`. An empty object passes, as no
// field is required.
bool FieldTraits<VehicleTuning>::Check(const Json& v, FieldCheck& c) {
    if (!v.is_object()) {
        c.error = "expected an object of tuning values";
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const TuningField* field = FindField(it.key());
        if (!field) {
            c.error = "unknown tuning value \"" + it.key() + "\"";
            return false;
        }
        if (!field->check(it.value(), c)) {
            // Puts the key before the field's own message, so the reader learns which value was
            // refused.
            c.error = it.key() + ": " + c.error;
            return false;
        }
    }
    return true;
}

// Changes only the fields that the object names; the others keep what they held, so a short object
// adjusts the defaults.
void FieldTraits<VehicleTuning>::Set(VehicleTuning& m, const Json& v, const FieldContext& ctx) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (const TuningField* field = FindField(it.key())) field->set(m, it.value(), ctx);
    }
}

// Writes every row, including values still at their defaults.
Json FieldTraits<VehicleTuning>::Get(const VehicleTuning& m, const DumpContext& ctx) {
    Json out = Json::object();
    for (const TuningField& f : Fields()) out[f.name] = f.get(m, ctx);
    return out;
}

}  // namespace sw
