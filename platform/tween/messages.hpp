#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/ref.hpp"

namespace sw {

class Component;
class GameObject;

/// What a named message carries: nothing, a number, a 2D vector or a text.
using MessageArg = std::variant<std::monostate, float, glm::vec2, std::string>;

/// Handlers that data and tween callbacks reach by name: a message sent to an object runs
/// the handler of that name (any letter case) on every component of the object that has
/// one, its own or one registered for a base class, and nothing when none does. Names are for data,
/// scripts and tween completions; code that knows its receiver calls it directly.
class MessageRegistry {
  public:
    using Invoker = std::function<void(Component&, const MessageArg&)>;

    static MessageRegistry& Global();

    /// Registers handler `name` of component type C: no argument, float, 2D vector or text.
    /// A handler without argument also takes messages that carry one.
    template <class C>
    void Add(std::string_view name, void (C::*fn)()) {
        AddInvoker(typeid(C), IsA<C>, name, Kind::None,
                   [fn](Component& c, const MessageArg&) { (static_cast<C&>(c).*fn)(); });
    }
    template <class C>
    void Add(std::string_view name, void (C::*fn)(float)) {
        AddInvoker(typeid(C), IsA<C>, name, Kind::Float, [fn](Component& c, const MessageArg& a) {
            (static_cast<C&>(c).*fn)(std::get<float>(a));
        });
    }
    template <class C>
    void Add(std::string_view name, void (C::*fn)(glm::vec2)) {
        AddInvoker(typeid(C), IsA<C>, name, Kind::Vec2, [fn](Component& c, const MessageArg& a) {
            (static_cast<C&>(c).*fn)(std::get<glm::vec2>(a));
        });
    }
    template <class C>
    void Add(std::string_view name, void (C::*fn)(const std::string&)) {
        AddInvoker(typeid(C), IsA<C>, name, Kind::Text, [fn](Component& c, const MessageArg& a) {
            (static_cast<C&>(c).*fn)(std::get<std::string>(a));
        });
    }

    /// Runs handler `name` on every component of `target` that has it; returns how many ran.
    int Send(GameObject& target, std::string_view name, const MessageArg& arg = {}) const;
    /// Runs handler `name` on `receiver` alone; false when it has none (or is going).
    bool SendTo(Component& receiver, std::string_view name, const MessageArg& arg = {}) const;
    /// True when some component of `target` has a handler `name` for `arg`'s kind.
    bool HasReceiver(const GameObject& target, std::string_view name,
                     const MessageArg& arg = {}) const;

  private:
    enum class Kind { None, Float, Vec2, Text };
    using TypeTest = bool (*)(const Component&);
    struct Entry {
        std::string lowerName;
        Kind kind;
        Invoker invoke;
    };
    struct TypeEntries {
        std::type_index type;
        TypeTest isA;  // true for a component of this type or one derived from it
        std::vector<Entry> entries;
    };

    template <class C>
    static bool IsA(const Component& c) {
        return dynamic_cast<const C*>(&c) != nullptr;
    }
    void AddInvoker(std::type_index type, TypeTest isA, std::string_view name, Kind kind,
                    Invoker invoke);
    /// The handler for a component: its own type's first, then its bases' in the order
    /// they registered.
    const Entry* FindEntry(const Component& c, std::string_view lowerName,
                           const MessageArg& arg) const;
    static bool Fits(const Entry& e, std::string_view lowerName, const MessageArg& arg);

    std::vector<TypeEntries> byType_;
    // Which registered types each component type is (itself, its bases), found once per
    // component type. Main thread only, as messages are.
    mutable std::map<std::type_index, std::vector<const TypeEntries*>> typesOf_;
};

/// Registers a message handler of a component type (call from a static initialiser or a
/// component registration body).
template <class C, class Fn>
void RegisterMessage(std::string_view name, Fn C::*fn) {
    MessageRegistry::Global().Add<C>(name, fn);
}

/// Sends message `name` to `target` now; returns how many handlers ran.
int SendMessage(GameObject& target, std::string_view name, const MessageArg& arg = {});

/// Callbacks that deliver a tween's update or completion to an object by handler name when
/// they fire; they do nothing once the object is gone or when it has no such handler.
std::function<void()> MessageTo(GameObject& target, std::string name);
std::function<void(float)> FloatMessageTo(GameObject& target, std::string name);
std::function<void(glm::vec2)> Vec2MessageTo(GameObject& target, std::string name);

/// As above, but for one component: the handler runs on `receiver` only, never on other
/// components of its object that have a handler of the same name. Two fades driven on one
/// object each hear their own updates and their own end, not each other's. Nothing happens
/// once `receiver` is gone.
std::function<void()> MessageTo(Component& receiver, std::string name);
std::function<void(float)> FloatMessageTo(Component& receiver, std::string name);
std::function<void(glm::vec2)> Vec2MessageTo(Component& receiver, std::string name);

}  // namespace sw
