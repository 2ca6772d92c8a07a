#pragma once

#include <string>

#include "platform/core/component_registry.hpp"

namespace sw {

/// A call wired in scene data: message `method` to `target` (see MessageRegistry), with a
/// text argument when `argument` is not empty. Written {"target": {"ref": "Path"},
/// "method": "Menu_Action", "argument": "Settings"}.
struct UiCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;

    /// Sends the message; false when the target is gone or nothing on it took the call.
    bool Invoke() const;
};

template <>
struct FieldTraits<UiCall> {
    static bool Check(const Json& v, FieldCheck& c);
    static void Set(UiCall& m, const Json& v, const FieldContext& ctx);
    static Json Get(const UiCall& m, const DumpContext& ctx);
};

}  // namespace sw
