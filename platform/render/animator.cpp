/*
 * Looks parameters up by name in one map per type, and registers controller and speed as fields;
 * the parameters themselves are not registered.
 */
#include "platform/render/animator.hpp"

#include "platform/core/component_registry.hpp"

namespace sw {

int Animator::GetInteger(const std::string& name) const {
    // Uses find, so reading an unset name adds no entry to integers().
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

SW_REGISTER_COMPONENT(Animator) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

}  // namespace sw
