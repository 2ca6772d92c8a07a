#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace sw {

class FollowCamera;

/// Pulls the follow camera in front of whatever solid stands between it and what it looks
/// at, so walls never hide the vehicle. Its own enabled flag switches it on and off; the
/// follow camera on its object (or above it) calls it after each placement.
class WallClipProtector : public Component {
  public:
    /// Metres kept between the camera and the wall.
    float margin = 0.25f;
    /// The camera is never pulled closer than this to the point it looks at (metres).
    float minDistance = 0.5f;

    /// Moves the camera's object in front of the first wall between `lookAt` and it.
    /// Returns true when it moved it.
    bool Protect(FollowCamera& camera, const glm::vec3& lookAt);
};

}  // namespace sw
