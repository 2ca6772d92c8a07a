#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// A pair of doors that swing open when anything enters the volume in front of them.
class DoorOpenAnimation : public Component {
  public:
    /// Local yaw of the open left leaf, degrees; the right leaf opens to the opposite.
    static constexpr float kOpenYaw = 140.0f;
    /// Seconds the swing takes.
    static constexpr float kSwingTime = 1.0f;

    Ref<GameObject> LeftDoor;
    Ref<GameObject> RightDoor;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
