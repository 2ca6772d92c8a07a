#pragma once

#include <cstdint>

#include "platform/core/field_traits.hpp"

namespace sw {

/// One revision for every collider field that shapes are built from.
class ShapeFields {
  public:
    /// Changes whenever any collider's shape field is written.
    static std::uint64_t revision() { return revision_; }
    /// For shape data kept outside a ShapeField (a collider's shared mesh).
    static void Changed() { ++revision_; }

  private:
    static inline std::uint64_t revision_ = 0;
};

/// A collider field that the physics world builds shapes from. It reads as a plain T, and
/// every assignment bumps one revision shared by all such fields, so the world looks at
/// collider shapes again only in a step after one of them was written, rather than asking
/// every collider of the level every step.
template <class T>
class ShapeField : ShapeFields {
  public:
    ShapeField() = default;
    ShapeField(const T& value) : value_(value) {}  // NOLINT: reads and writes as a T
    ShapeField(const ShapeField&) = default;
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value) {
        value_ = value;
        Changed();
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads and writes as a T
    const T& get() const { return value_; }
    /// Members are read through it; a write goes through assignment of a whole value.
    const T* operator->() const { return &value_; }

  private:
    T value_{};
};

/// Blueprints read and write the value inside.
template <class T>
struct FieldTraits<ShapeField<T>> {
    static bool Check(const Json& v, FieldCheck& c) { return FieldTraits<T>::Check(v, c); }
    static void Set(ShapeField<T>& m, const Json& v, const FieldContext& ctx) {
        T value = m.get();
        FieldTraits<T>::Set(value, v, ctx);
        m = value;
    }
    static Json Get(const ShapeField<T>& m, const DumpContext& ctx) {
        return Json(FieldTraits<T>::Get(m.get(), ctx));
    }
};

}  // namespace sw
