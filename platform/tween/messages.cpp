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

MessageRegistry& MessageRegistry::Global() {
    static MessageRegistry registry;
    return registry;
}

void MessageRegistry::AddInvoker(std::type_index type, std::string_view name, Kind kind,
                                 Invoker invoke) {
    auto it = std::find_if(byType_.begin(), byType_.end(),
                           [&](const auto& entry) { return entry.first == type; });
    if (it == byType_.end()) {
        byType_.emplace_back(type, std::vector<Entry>{});
        it = byType_.end() - 1;
    }
    it->second.push_back(Entry{Lower(name), kind, std::move(invoke)});
}

const MessageRegistry::Entry* MessageRegistry::FindEntry(std::type_index type,
                                                         std::string_view lowerName,
                                                         const MessageArg& arg) const {
    for (const auto& [t, entries] : byType_) {
        if (t != type) continue;
        for (const Entry& e : entries) {
            if (e.lowerName != lowerName) continue;
            const bool fits = e.kind == Kind::None ||
                              (e.kind == Kind::Float && std::holds_alternative<float>(arg)) ||
                              (e.kind == Kind::Vec2 && std::holds_alternative<glm::vec2>(arg)) ||
                              (e.kind == Kind::Text && std::holds_alternative<std::string>(arg));
            if (fits) return &e;
        }
        return nullptr;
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
        if (!c || c->destroyRequested()) continue;
        const Entry* entry = FindEntry(typeid(*c), lower, arg);
        if (!entry) continue;
        ++ran;
        try {
            entry->invoke(*c, arg);
        } catch (const std::exception& e) {
            Log::Error("message \"" + std::string(name) + "\" to \"" + target.name() +
                       "\" failed: " + e.what());
        }
    }
    return ran;
}

bool MessageRegistry::HasReceiver(const GameObject& target, std::string_view name,
                                  const MessageArg& arg) const {
    const std::string lower = Lower(name);
    for (const auto& c : target.components()) {
        if (!c->destroyRequested() && FindEntry(typeid(*c), lower, arg)) return true;
    }
    return false;
}

int SendMessage(GameObject& target, std::string_view name, const MessageArg& arg) {
    return MessageRegistry::Global().Send(target, name, arg);
}

std::function<void()> MessageTo(GameObject& target, std::string name) {
    return [ref = Ref<GameObject>(&target), name = std::move(name)] {
        if (GameObject* o = ref.Get()) SendMessage(*o, name);
    };
}

std::function<void(float)> FloatMessageTo(GameObject& target, std::string name) {
    return [ref = Ref<GameObject>(&target), name = std::move(name)](float v) {
        if (GameObject* o = ref.Get()) SendMessage(*o, name, v);
    };
}

std::function<void(glm::vec2)> Vec2MessageTo(GameObject& target, std::string name) {
    return [ref = Ref<GameObject>(&target), name = std::move(name)](glm::vec2 v) {
        if (GameObject* o = ref.Get()) SendMessage(*o, name, v);
    };
}

}  // namespace sw
