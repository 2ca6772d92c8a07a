#pragma once

#include <map>
#include <string>

#include "platform/core/component.hpp"

namespace sw {

/// Drives a named animation controller through parameters the game sets. The platform
/// keeps the parameters as state; what a controller shows for them is the front end's
/// business. The component's enabled flag pauses it.
class Animator : public Component {
  public:
    std::string controller;  ///< controller name in the resources
    float speed = 1.0f;      ///< playback rate, 1 = normal

    /// Sets integer parameter `name`.
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }
    /// Integer parameter `name`; 0 when never set.
    int GetInteger(const std::string& name) const;
    /// Sets boolean parameter `name`.
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// Boolean parameter `name`; false when never set.
    bool GetBool(const std::string& name) const;
    /// Sets float parameter `name`.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// Float parameter `name`; 0 when never set.
    float GetFloat(const std::string& name) const;
    /// Every integer parameter set so far, by name.
    const std::map<std::string, int>& integers() const { return integers_; }

  private:
    std::map<std::string, int> integers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
};

}  // namespace sw
