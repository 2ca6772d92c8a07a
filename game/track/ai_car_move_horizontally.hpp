#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Hidden cross traffic: once the vehicle (or anything whose tag has "Player" in it)
/// comes near, `SourceObj` drives straight to `DestinationObj` at 10 units a second and
/// stops there.
class AICarMoveHorizontally : public Component {
  public:
    /// Units a second.
    static constexpr float kSpeed = 10.0f;

    bool _IsMove = false;
    /// The moving vehicle.
    Ref<GameObject> SourceObj;
    /// Its goal.
    Ref<GameObject> DestinationObj;

    void OnTriggerEnter(Collider& other) override;
    void OnUpdate() override;
};

}  // namespace sw::game
