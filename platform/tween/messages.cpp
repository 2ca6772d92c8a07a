/*
 * Delivers named messages to components through handlers filed by component type. Registration
 * stores a type-erased call under the lower-cased name; a send lowers its own name, picks at most
 * one handler for each component by exact type, then base types, and runs it. The type lookup is
 * cached in typesOf_, which points into byType_ and is therefore dropped at each registration. The
 * callback makers at the end hold weak handles and go through the same sending path when they
 * fire.
 */
#include "platform/tween/messages.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace sw {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Built on first use, so static initialisers in other source files can register handlers whatever
// order they run in.
MessageRegistry& MessageRegistry::Global() {
    static MessageRegistry registry;
    return registry;
}

void MessageRegistry::AddInvoker(std::type_index type, TypeTest isA, std::string_view name,
                                 Kind kind, Invoker invoke) {
    auto it = std::find_if(byType_.begin(), byType_.end(),
                           [&](const TypeEntries& entry) { return entry.type == type; });
    if (it == byType_.end()) {
        byType_.push_back(TypeEntries{type, isA, {}});
        it = byType_.end() - 1;
    }
    // Names are lowered here and by the senders, so matching is a plain string comparison.
    it->entries.push_back(Entry{Lower(name), kind, std::move(invoke)});
    // A cached list would also miss a base type that registers its first handler after the lookup.
    typesOf_.clear();  // byType_ may have moved
}

// An entry of kind None fits whatever the message carries; the others need exactly their own
// alternative, so the std::get in their invokers cannot throw.
bool MessageRegistry::Fits(const Entry& e, std::string_view lowerName, const MessageArg& arg) {
    if (e.lowerName != lowerName) return false;
    return e.kind == Kind::None || (e.kind == Kind::Float && std::holds_alternative<float>(arg)) ||
           (e.kind == Kind::Vec2 && std::holds_alternative<glm::vec2>(arg)) ||
           (e.kind == Kind::Text && std::holds_alternative<std::string>(arg));
}

// The first fit wins, and kind counts as well as name: if a type has only a float "show" and its
// base a plain "show", a message without argument passes over the first and reaches the base's.
const MessageRegistry::Entry* MessageRegistry::FindEntry(const Component& c,
                                                         std::string_view lowerName,
                                                         const MessageArg& arg) const {
    const std::type_index type(typeid(c));
    // The isA answers depend on the dynamic type alone, so one component's list serves all others
    // of its type. An empty list is cached too.
    auto found = typesOf_.find(type);
    if (found == typesOf_.end()) {
        std::vector<const TypeEntries*> types;
        for (const TypeEntries& t : byType_) {
            if (t.type == type) types.insert(types.begin(), &t);
        }
        for (const TypeEntries& t : byType_) {
            if (t.type != type && t.isA(c)) types.push_back(&t);
        }
        found = typesOf_.emplace(type, std::move(types)).first;
    }
    for (const TypeEntries* t : found->second) {
        for (const Entry& e : t->entries) {
            if (Fits(e, lowerName, arg)) return &e;
        }
    }
    return nullptr;
}

int MessageRegistry::Send(GameObject& target, std::string_view name, const MessageArg& arg) const {
    const std::string lower = Lower(name);
    // A handler may add or remove components; walk a snapshot of weak handles.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components()) {
        if (!c->destroyRequested()) receivers.emplace_back(c.get());
    }
    int ran = 0;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        // A handler that ran earlier in this send may have destroyed this component.
        if (!c || c->destroyRequested()) continue;
        const Entry* entry = FindEntry(*c, lower, arg);
        if (!entry) continue;
        // Counted before the call, so a handler that throws still counts as run.
        ++ran;
        // Caught per component, so one failing handler does not keep the message from the rest.
        try {
            entry->invoke(*c, arg);
        } catch (const std::exception& e) {
            Log::Error("message \"" + std::string(name) + "\" to \"" + target.name() +
                       "\" failed: " + e.what());
        }
    }
    return ran;
}

bool MessageRegistry::SendTo(Component& receiver, std::string_view name,
                             const MessageArg& arg) const {
    if (receiver.destroyRequested()) return false;
    const Entry* entry = FindEntry(receiver, Lower(name), arg);
    if (!entry) return false;
    try {
        entry->invoke(receiver, arg);
    } catch (const std::exception& e) {
        Log::Error("message \"" + std::string(name) + "\" to \"" + receiver.gameObject().name() +
                   "\" failed: " + e.what());
    }
    // True means a handler was found and called, even if it threw.
    return true;
}

// Uses the same lookup as Send but runs nothing.
bool MessageRegistry::HasReceiver(const GameObject& target, std::string_view name,
                                  const MessageArg& arg) const {
    const std::string lower = Lower(name);
    for (const auto& c : target.components()) {
        if (!c->destroyRequested() && FindEntry(*c, lower, arg)) return true;
    }
    return false;
}

int SendMessage(GameObject& target, std::string_view name, const MessageArg& arg) {
    return MessageRegistry::Global().Send(target, name, arg);
}

// The handler is looked up at each firing, not here, so it may be registered after the callback is
// made.
std::function<void()> MessageTo(GameObject& target, std::string name) {
    return [ref = Ref<GameObject>(&target), name = std::move(name)] {
        if (GameObject* o = ref.Get()) SendMessage(*o, name);
    };
}

std::function<void(float)> FloatMessageTo(GameObject& target, std::string name) {
    // A handler without argument fits as well and then runs on every update.
    return [ref = Ref<GameObject>(&target), name = std::move(name)](float v) {
        if (GameObject* o = ref.Get()) SendMessage(*o, name, v);
    };
}

std::function<void(glm::vec2)> Vec2MessageTo(GameObject& target, std::string name) {
    return [ref = Ref<GameObject>(&target), name = std::move(name)](glm::vec2 v) {
        if (GameObject* o = ref.Get()) SendMessage(*o, name, v);
    };
}

std::function<void()> MessageTo(Component& receiver, std::string name) {
    return [ref = Ref<Component>(&receiver), name = std::move(name)] {
        if (Component* c = ref.Get()) MessageRegistry::Global().SendTo(*c, name);
    };
}

std::function<void(float)> FloatMessageTo(Component& receiver, std::string name) {
    return [ref = Ref<Component>(&receiver), name = std::move(name)](float v) {
        if (Component* c = ref.Get()) MessageRegistry::Global().SendTo(*c, name, v);
    };
}

std::function<void(glm::vec2)> Vec2MessageTo(Component& receiver, std::string name) {
    return [ref = Ref<Component>(&receiver), name = std::move(name)](glm::vec2 v) {
        if (Component* c = ref.Get()) MessageRegistry::Global().SendTo(*c, name, v);
    };
}

}  // namespace sw
