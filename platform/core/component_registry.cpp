/*
 * Holds the descriptions that carry component fields to and from JSON. A ComponentType keeps a
 * list of named fields, each with functions to check, set and read one member, and Dump runs the
 * readers to build an object keyed by field name. ComponentRegistry owns the types by name and
 * also finds them by C++ type. Checking has to come before setting, because a setter may index
 * into its value untested.
 */
#include "platform/core/component_registry.hpp"

#include <cstdio>

#include <stdexcept>

#include "platform/core/transform.hpp"

namespace sw {

std::string JsonKind(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "an array";
    return "an object";
}

bool IsRefValue(const Json& v) {
    return v.is_object() && v.contains("ref");
}

// Accepts null, an object with the single key "ref" holding a text, or one with the single key
// "object" holding a serial. A path is just collected in check.refPaths, not looked up, so true
// does not mean that the object exists.
bool CheckRefValue(const Json& v, FieldCheck& check) {
    if (v.is_null()) return true;
    if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
        check.refPaths.push_back(v["ref"].get<std::string>());
        return true;
    }
    if (v.is_object() && v.size() == 1 && v.contains("object") &&
        v["object"].is_number_unsigned()) {
        return true;  // a live object by serial, written when cloning
    }
    check.error = "expected a reference {\"ref\": \"Path/To/Object\"}";
    return false;
}

// Reads three elements without testing for them, so `v` must already have passed the field's
// check.
void FieldTraits<glm::quat>::Set(glm::quat& m, const Json& v, const FieldContext&) {
    m = EulerToQuat({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
}

Json FieldTraits<glm::quat>::Get(const glm::quat& m, const DumpContext&) {
    glm::vec3 e = QuatToEuler(m);
    return Json::array({e.x, e.y, e.z});
}

const ComponentType::Field* ComponentType::FindField(const std::string& name) const {
    for (const auto& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

namespace {

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The first number of `v` (a number, or any array of them) outside [min, max], if any.
const Json* FirstOutside(const Json& v, double min, double max) {
    // Written as an in-range test so that NaN, which fails both comparisons, counts as outside.
    // The result points into `v`: with limits 0 to 5, [1, [2, 9]] yields the address of the 9.
    if (v.is_number()) {
        const double d = v.get<double>();
        return d >= min && d <= max ? nullptr : &v;
    }
    if (v.is_array()) {
        for (const auto& e : v) {
            if (const Json* bad = FirstOutside(e, min, max)) return bad;
        }
    }
    return nullptr;
}

}  // namespace

bool FieldLimits::Check(const Json& v, FieldCheck& c) const {
    const Json* bad = FirstOutside(v, min, max);
    if (!bad) return true;
    c.error = "expected " + std::string(v.is_array() ? "numbers" : "a number") + " from " +
              NumberText(min) + " to " + NumberText(max) +
              (v.is_array() ? " (found " + bad->dump() + ")" : std::string());
    return false;
}

void ComponentType::AddField(Field field) {
    for (auto& f : fields_) {
        if (f.name == field.name) {
            f = std::move(field);  // a derived type re-describing a base field wins
            return;
        }
    }
    fields_.push_back(std::move(field));
}

Json ComponentType::Dump(const Component& component, const DumpContext& ctx) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.name] = f.get(component, ctx);
    return out;
}

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so static registrations in other source files can use it whatever
    // order they are initialised in.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    const std::string name = type->name();
    if (byName_.count(name)) {
        throw std::logic_error("component type \"" + name + "\" registered twice");
    }
    ComponentType& ref = *type;
    // Has to precede the move below, which leaves `type` null. This map points at what byName_
    // owns; a C++ type added under a second name is found here as the latest one.
    byType_[type->type()] = type.get();
    byName_[name] = std::move(type);
    return ref;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& [name, type] : byName_) out.push_back(type.get());
    return out;
}

}  // namespace sw
