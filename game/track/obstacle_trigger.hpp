#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// A zone where the vehicle meets obstacles that may tip it: inside it the level manager's
/// `underObstacle` is set, so the anti-roll stabiliser only relaxes.
class ObstacleTrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sw::game
