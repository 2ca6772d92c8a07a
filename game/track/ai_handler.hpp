#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw::game {

/// Something kept out of sight until a collider enters the volume: hidden when the scene
/// starts, shown on the first entry.
class AIHandler : public Component {
  public:
    /// The object to reveal.
    Ref<GameObject> AIObject;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw::game
