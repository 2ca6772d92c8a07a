#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A trigger volume on the vehicle that also reports ground: entering any trigger other
/// than the fail volume counts as standing on it, leaving one as not. The ground rays
/// write the flag again at the next physics step.
class GroundDetector : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sw::game
