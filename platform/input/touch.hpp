#pragma once

#include <glm/glm.hpp>

namespace sw {

/// Where a touch is in its life, as seen in one frame.
enum class TouchPhase {
    Began,       ///< went down this frame
    Moved,       ///< moved since the last frame
    Stationary,  ///< down and still
    Ended,       ///< lifted this frame (gone next frame)
    Canceled,    ///< taken away by the system this frame
};

/// One finger on the screen during a frame. Positions in screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    /// Movement since the last frame, pixels.
    glm::vec2 deltaPosition{0.0f};
    /// Where it went down, pixels.
    glm::vec2 startPosition{0.0f};
    /// A pointer listener took it when it went down (UI); driving controls ignore it.
    bool claimed = false;
};

}  // namespace sw
