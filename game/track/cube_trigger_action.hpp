#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

class CubeMoveTo;
class ObjectRotateTo;

/// Sets off the pieces that spring up in the vehicle's way: a sliding cube, an object to
/// reveal and a turning object, each optional.
class CubeTriggerAction : public Component {
  public:
    Ref<CubeMoveTo> TargetScript;
    Ref<GameObject> SetActiveTarget;
    Ref<ObjectRotateTo> TargetRotScript;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
