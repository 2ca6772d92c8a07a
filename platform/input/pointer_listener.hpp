#pragma once

#include "platform/input/touch.hpp"

namespace sw {

/// Receives touches as pointer events: how the UI hears the screen without the input layer
/// knowing about it. Listeners are asked in the order they were added; the first that takes
/// a touch when it goes down gets its moves and its lift, and nothing else does.
class PointerListener {
  public:
    virtual ~PointerListener() = default;
    /// A touch went down; return true to take it (it is over something of yours).
    virtual bool OnPointerDown(const Touch& touch) = 0;
    /// A taken touch moved.
    virtual void OnPointerMove(const Touch&) {}
    /// A taken touch was lifted (or cancelled).
    virtual void OnPointerUp(const Touch&) {}
};

}  // namespace sw
