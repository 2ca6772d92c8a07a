#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Rigidbody;
}  // namespace sw

namespace sw::game {

/// Drums held in place until the vehicle arrives: then they fall and roll.
class RollerDrumsTrigger : public Component {
  public:
    /// The drums' bodies, kinematic until the vehicle enters.
    std::vector<Ref<Rigidbody>> drums;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
