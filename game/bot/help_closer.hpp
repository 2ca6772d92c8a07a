#pragma once

#include "platform/core/component.hpp"

namespace sw::game {

/// Rides with the autopilot on a vehicle and closes the HUD's help pages as a player
/// would, by their buttons: the first-play help hides the track and the save-point help
/// stops the clock until someone closes it.
class HelpCloser : public Component {
  public:
    void OnUpdate() override;
};

}  // namespace sw::game
