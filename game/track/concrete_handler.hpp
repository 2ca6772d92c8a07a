#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A concrete block that drops when anything enters the volume under it: the parent
/// object's body stops being kinematic and falls under gravity.
class ConcreteHandler : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
