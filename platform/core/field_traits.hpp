#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ref.hpp"

namespace sw {

class GameObject;
class Transform;
class Component;
class Engine;

using Json = nlohmann::json;

/// What a field check found: an error text (empty when fine) and the object paths it
/// refers to, which the blueprint resolves once its whole tree is known.
struct FieldCheck {
    std::string error;
    std::vector<std::string> refPaths;
};

/// How field values that name objects are turned into objects while a tree is built.
struct FieldContext {
    std::function<GameObject*(const Json& refValue)> resolve;
    /// The engine the tree is built in (resources by name come from it); may be null.
    Engine* engine = nullptr;
};

/// How objects are written back out (for dump and cloning).
struct DumpContext {
    std::function<Json(const GameObject*)> refOf;
};

std::string JsonKind(const Json& v);
bool IsRefValue(const Json& v);
/// The expected form of a reference field: {"ref": "Path/To/Object"}.
bool CheckRefValue(const Json& v, FieldCheck& check);

/// Conversion of one field type to and from blueprint JSON. Specialise for new types.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_boolean()) return true;
        c.error = "expected true or false";
        return false;
    }
    static void Set(bool& m, const Json& v, const FieldContext&) { m = v.get<bool>(); }
    static Json Get(const bool& m, const DumpContext&) { return m; }
};

/// True when `v` is a whole number that `T` can hold; a float such as 3e9 counts as
/// whole only when it also fits, so no conversion below can overflow.
template <class T>
bool FitsWholeNumber(const Json& v) {
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    }
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < 0) return Limits::is_signed && n >= static_cast<std::int64_t>(Limits::min());
        return static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(Limits::max());
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // max + 1 is a power of two, exact as a double even for 64-bit types.
    const double above = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
    return std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(Limits::min()) &&
           d < above;
}

template <class T>
std::string WholeRangeText() {
    return "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
           " to " + std::to_string(std::numeric_limits<T>::max());
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Check(const Json& v, FieldCheck& c) {
        if (FitsWholeNumber<T>(v)) return true;
        c.error = v.is_number() ? WholeRangeText<T>() : "expected a whole number";
        return false;
    }
    static void Set(T& m, const Json& v, const FieldContext&) {
        m = v.is_number_float() ? static_cast<T>(v.get<double>()) : v.get<T>();
    }
    static Json Get(const T& m, const DumpContext&) { return m; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Check(const Json& v, FieldCheck& c) {
        // 1e308 is a double but no float: narrowing it would store infinity.
        if (v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<T>::max()) {
            return true;
        }
        c.error = v.is_number() ? "expected a number within the range of a " +
                                      std::string(sizeof(T) == 4 ? "float" : "double")
                                : "expected a number";
        return false;
    }
    static void Set(T& m, const Json& v, const FieldContext&) { m = v.get<T>(); }
    static Json Get(const T& m, const DumpContext&) { return m; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_number_integer() && FitsWholeNumber<std::underlying_type_t<T>>(v)) return true;
        c.error = "expected a whole number (enumeration value)";
        return false;
    }
    static void Set(T& m, const Json& v, const FieldContext&) {
        m = static_cast<T>(v.get<std::int64_t>());
    }
    static Json Get(const T& m, const DumpContext&) { return static_cast<std::int64_t>(m); }
};

template <>
struct FieldTraits<std::string> {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_string()) return true;
        c.error = "expected a text";
        return false;
    }
    static void Set(std::string& m, const Json& v, const FieldContext&) {
        m = v.get<std::string>();
    }
    static Json Get(const std::string& m, const DumpContext&) { return m; }
};

template <int N>
struct VectorFieldTraits {
    static bool Check(const Json& v, FieldCheck& c) {
        if (v.is_array() && v.size() == N) {
            for (const auto& e : v) {
                if (!e.is_number() ||
                    std::abs(e.get<double>()) > std::numeric_limits<float>::max()) {
                    c.error = "expected an array of " + std::to_string(N) +
                              " numbers within the range of a float";
                    return false;
                }
            }
            return true;
        }
        c.error = "expected an array of " + std::to_string(N) + " numbers";
        return false;
    }
    template <class V>
    static void Set(V& m, const Json& v, const FieldContext&) {
        for (int i = 0; i < N; ++i) m[i] = v[i].get<float>();
    }
    template <class V>
    static Json Get(const V& m, const DumpContext&) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(m[i]);
        return out;
    }
};

template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<4> {};

/// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldTraits<glm::quat> {
    static bool Check(const Json& v, FieldCheck& c) { return VectorFieldTraits<3>::Check(v, c); }
    static void Set(glm::quat& m, const Json& v, const FieldContext&);
    static Json Get(const glm::quat& m, const DumpContext&);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Check(const Json& v, FieldCheck& c) {
        if (!v.is_array()) {
            c.error = "expected an array";
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!FieldTraits<T>::Check(v[i], c)) {
                c.error = "item " + std::to_string(i) + ": " + c.error;
                return false;
            }
        }
        return true;
    }
    static void Set(std::vector<T>& m, const Json& v, const FieldContext& ctx) {
        m.clear();
        m.reserve(v.size());
        for (const auto& e : v) {
            T item{};
            FieldTraits<T>::Set(item, e, ctx);
            m.push_back(std::move(item));
        }
    }
    static Json Get(const std::vector<T>& m, const DumpContext& ctx) {
        Json out = Json::array();
        for (const auto& e : m) out.push_back(FieldTraits<T>::Get(e, ctx));
        return out;
    }
};

/// Reference fields name another object of the same blueprint by path; the resolved
/// object (or the component of type T on it) is stored as a weak handle.
template <class T>
struct RefFieldTraits {
    static bool Check(const Json& v, FieldCheck& c) { return CheckRefValue(v, c); }
    static Json Get(const Ref<T>& m, const DumpContext& ctx);
    static void Set(Ref<T>& m, const Json& v, const FieldContext& ctx);
};

template <class T>
struct FieldTraits<Ref<T>> : RefFieldTraits<T> {};

/// Thrown by a field setter when a reference names an object without the needed part.
struct FieldSetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sw
