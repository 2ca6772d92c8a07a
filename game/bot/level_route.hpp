#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/core/component.hpp"

namespace sw::game {

/// The way through a level for a driver that cannot see: waypoints along the road in the
/// level's own space and the speed to hold at each (faster for jumps, slower before
/// bends). Sits on the level's root object.
class LevelRoute : public Component {
  public:
    /// Waypoints in the level's space, metres, in driving order.
    std::vector<glm::vec3> points;
    /// Target speed at each waypoint, m/s; as many as `points`.
    std::vector<float> speeds;

    void OnCreate() override;

    /// Total length along the waypoints, metres.
    float Length() const;
    /// Distance along the route of the point nearest to `levelPoint`, searching the
    /// segments from `fromSegment` on (so a route that passes under itself is not
    /// confused); writes the segment found.
    float Project(const glm::vec3& levelPoint, int fromSegment, int& segment) const;
    /// The route point `along` metres from the start: the start before it, and past the end
    /// straight on along the last segment, so an aim point ahead carries through the finish.
    glm::vec3 PointAt(float along) const;
    /// The target speed `along` metres from the start, blended between waypoints.
    float SpeedAt(float along) const;
    /// The highest speed at `along` that can still be braked down to every later
    /// waypoint's speed at `decel` m/s² (looking `horizon` metres ahead).
    float SafeSpeedAt(float along, float decel, float horizon) const;
    /// Distance along the route of waypoint `index`.
    float DistanceOf(int index) const;

  private:
    std::vector<float> cumulative_;
    void Measure();
};

}  // namespace sw::game
