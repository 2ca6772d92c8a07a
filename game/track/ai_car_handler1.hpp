#pragma once

#include "game/track/waypoint_patrol.hpp"

namespace sw::game {

/// A car driving round four waypoints on the ground; each leg faces one of the four
/// compass directions.
class AICarHandler1 : public WaypointPatrol {
  public:
    void OnUpdate() override;
};

}  // namespace sw::game
