#pragma once

#include "game/track/waypoint_patrol.hpp"

namespace sw::game {

/// A plane flying round four waypoints with its propeller turning; the model lies on its
/// side in its own axes, so its headings carry a pitch of −90°.
class AIPlaneHandler : public WaypointPatrol {
  public:
    Ref<GameObject> AIWing;    ///< the propeller
    float SpeedOfWing = 0.0f;  ///< degrees per second about the propeller's own left axis

    void OnUpdate() override;
};

}  // namespace sw::game
