#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

/// Hills raised out of the painted ground plane it sits on (a plane renderer on the same
/// object): flat where the track and its scenery stand, rising beyond them. The renderer
/// builds the surface from these numbers and what the level holds; render state only,
/// nothing collides with it.
class Terrain : public Component {
  public:
    float height = 40.0f;     ///< metres the highest hills reach above the plane
    float clearance = 40.0f;  ///< metres around anything drawn that stay flat
    float rise = 120.0f;      ///< metres over which the hills climb to their full height
    float spacing = 140.0f;   ///< metres between neighbouring hilltops
    int seed = 0;
    glm::vec3 peakTint{1.0f};  ///< multiplies the ground's colour towards the tops
};

}  // namespace sw
