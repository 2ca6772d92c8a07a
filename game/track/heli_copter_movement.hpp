#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Sends the level's helicopter on its way when the vehicle (or anything whose tag has
/// "Player" in it) comes near.
class HeliCopterMovement : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
