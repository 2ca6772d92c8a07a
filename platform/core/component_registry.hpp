#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/field_traits.hpp"
#include "platform/core/game_object.hpp"

namespace sw {

/// One registered component type: its name, a factory and its named fields. The same
/// description serves blueprint loading, validation and `dump`.
class ComponentType {
  public:
    struct Field {
        std::string name;
        std::function<bool(const Json&, FieldCheck&)> check;
        std::function<void(Component&, const Json&, const FieldContext&)> set;
        std::function<Json(const Component&, const DumpContext&)> get;
    };

    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> Create() const { return factory_(); }
    const std::vector<Field>& fields() const { return fields_; }
    const Field* FindField(const std::string& name) const;
    void AddField(Field field);

    /// Every field's current value, keyed by field name.
    Json Dump(const Component& component, const DumpContext& ctx) const;

  private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<Field> fields_;
};

/// Bounds on a numeric field, in the field's own units; for a vector or a list, on every
/// number in it. A value the type can hold may still make no sense to the game (a negative
/// radius, a 1e30 N push), and a level that has one is refused when it is read.
struct FieldLimits {
    double min;
    double max;

    /// Metres from the origin beyond which single-precision physics falls apart.
    static constexpr double kMaxCoordinate = 1.0e6;
    /// Lengths: sizes, radii, heights, in metres.
    static FieldLimits Length() { return {0.0, kMaxCoordinate}; }
    /// Positions and offsets, in metres.
    static FieldLimits Coordinate() { return {-kMaxCoordinate, kMaxCoordinate}; }

    /// Checks every number in `v` (already of the field's type); false with `c.error`.
    bool Check(const Json& v, FieldCheck& c) const;
};

/// Fluent field registration for a component type T.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    /// Registers member `member` (of T or a base of T) under `name`.
    template <class C, class M>
    TypeBuilder& Field(const std::string& name, M C::*member) {
        type_.AddField(Describe(name, member));
        return *this;
    }

    /// Registers `member` under `name` with bounds on its numbers.
    template <class C, class M>
    TypeBuilder& Field(const std::string& name, M C::*member, FieldLimits limits) {
        ComponentType::Field field = Describe(name, member);
        field.check = [limits](const Json& v, FieldCheck& c) {
            return FieldTraits<M>::Check(v, c) && limits.Check(v, c);
        };
        type_.AddField(std::move(field));
        return *this;
    }

  private:
    template <class C, class M>
    static ComponentType::Field Describe(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the component or a base");
        return ComponentType::Field{
            name, [](const Json& v, FieldCheck& c) { return FieldTraits<M>::Check(v, c); },
            [member](Component& comp, const Json& v, const FieldContext& ctx) {
                FieldTraits<M>::Set(static_cast<T&>(comp).*member, v, ctx);
            },
            [member](const Component& comp, const DumpContext& ctx) {
                return Json(FieldTraits<M>::Get(static_cast<const T&>(comp).*member, ctx));
            }};
    }

    ComponentType& type_;
};

/// Type name → description. Filled by static registrations before main runs.
class ComponentRegistry {
  public:
    static ComponentRegistry& Global();

    template <class T>
    ComponentType& Register(const std::string& name,
                            const std::function<void(TypeBuilder<T>&)>& describe = {}) {
        auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)), [] {
            return std::unique_ptr<Component>(MakeComponent<T>());
        });
        ComponentType& ref = Add(std::move(type));
        if (describe) {
            TypeBuilder<T> builder(ref);
            describe(builder);
        }
        return ref;
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    /// Every registered type, sorted by name.
    std::vector<const ComponentType*> All() const;

  private:
    ComponentType& Add(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
Json RefFieldTraits<T>::Get(const Ref<T>& m, const DumpContext& ctx) {
    T* target = m.Get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return ctx.refOf(target);
    } else {
        return ctx.refOf(&target->gameObject());
    }
}

template <class T>
void RefFieldTraits<T>::Set(Ref<T>& m, const Json& v, const FieldContext& ctx) {
    if (v.is_null()) {
        m.Reset();
        return;
    }
    GameObject* object = ctx.resolve(v);
    if (!object) throw FieldSetError("no object at " + v.dump());
    if constexpr (std::is_same_v<T, GameObject>) {
        m.Reset(object);
    } else if constexpr (std::is_same_v<T, Transform>) {
        m.Reset(&object->transform());
    } else {
        T* component = object->GetComponent<T>();
        if (!component) {
            throw FieldSetError("object \"" + object->name() +
                                "\" has no component of the referenced type");
        }
        m.Reset(component);
    }
}

}  // namespace sw

#define SW_CONCAT_INNER(a, b) a##b
#define SW_CONCAT(a, b) SW_CONCAT_INNER(a, b)

/// Registers component type `Type` under its own name. Follow with a braced body that
/// adds fields through `t`, e.g. `SW_REGISTER_COMPONENT(Spinner) { t.Field("speed",
/// &Spinner::speed); }`
#define SW_REGISTER_COMPONENT(Type) SW_REGISTER_COMPONENT_AS(Type, #Type)
#define SW_REGISTER_COMPONENT_AS(Type, Name)                                                  \
    static void SW_CONCAT(SwDescribe_, __LINE__)(::sw::TypeBuilder<Type> & t);                \
    [[maybe_unused]] static const bool SW_CONCAT(kSwRegistered_, __LINE__) =                  \
        (::sw::ComponentRegistry::Global().Register<Type>(Name,                               \
                                                          &SW_CONCAT(SwDescribe_, __LINE__)), \
         true);                                                                               \
    static void SW_CONCAT(SwDescribe_, __LINE__)([[maybe_unused]] ::sw::TypeBuilder<Type> & t)
