#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Sets its own object's active flag from scene data when the scene starts.
class SetActiveRS : public Component {
  public:
    static SetActiveRS* myScript;
    bool Is_ActiveState = true;

    void OnCreate() override { myScript = this; }
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace sw::game
