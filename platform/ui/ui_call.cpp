/*
 * Sends a message named in scene data to an object, and checks, reads and writes that call as
 * JSON. Set indexes the keys without testing them, so Check must have passed first. Invoke looks
 * the target up at the moment of the call, so a destroyed target yields false.
 */
#include "platform/ui/ui_call.hpp"

#include "platform/tween/messages.hpp"

namespace sw {

bool UiCall::Invoke() const {
    GameObject* object = target.Get();
    if (!object || method.empty()) return false;
    const MessageArg arg = argument.empty() ? MessageArg{} : MessageArg{argument};
    return SendMessage(*object, method, arg) > 0;
}

bool FieldTraits<UiCall>::Check(const Json& v, FieldCheck& c) {
    if (!v.is_object() || !v.contains("target") || !v.contains("method") ||
        !v["method"].is_string()) {
        c.error =
            "expected {\"target\": {\"ref\": ...}, \"method\": \"Name\", \"argument\": \"...\"}";
        return false;
    }
    // Unknown keys are refused, so a misspelt "argment" is reported instead of silently dropping
    // the argument.
    for (const auto& [key, value] : v.items()) {
        if (key != "target" && key != "method" && key != "argument") {
            c.error = "unknown key \"" + key + "\" in a call";
            return false;
        }
    }
    if (v.contains("argument") && !v["argument"].is_string()) {
        c.error = "call argument: expected a text";
        return false;
    }
    if (!CheckRefValue(v["target"], c)) {
        c.error = "call target: " + c.error;
        return false;
    }
    return true;
}

void FieldTraits<UiCall>::Set(UiCall& m, const Json& v, const FieldContext& ctx) {
    FieldTraits<Ref<GameObject>>::Set(m.target, v["target"], ctx);
    m.method = v["method"].get<std::string>();
    m.argument = v.value("argument", std::string());
}

Json FieldTraits<UiCall>::Get(const UiCall& m, const DumpContext& ctx) {
    Json out{{"target", FieldTraits<Ref<GameObject>>::Get(m.target, ctx)}, {"method", m.method}};
    // Left out when empty; Set reads a missing argument back as an empty string, so the round trip
    // holds.
    if (!m.argument.empty()) out["argument"] = m.argument;
    return out;
}

}  // namespace sw
