#pragma once

#include <glm/glm.hpp>

#include "frontend/desktop/view_target.hpp"

namespace sw {

/// The 3D view drawn off screen and laid onto the window through an edge filter (fast
/// approximate anti-aliasing): one full-screen pass smooths the stair steps along the
/// track's edges and the cars' outlines for far less than multisampling costs a software
/// rasteriser. The view may have fewer pixels than the window: the filter runs at the
/// window's and reads between the view's, which also stretches it.
class SmoothedView {
  public:
    SmoothedView();

    /// Binds a target of `size` pixels for drawing, remaking it when the size changed.
    void Bind(glm::ivec2 size) { target_.Bind(size); }
    /// Filters what was drawn onto the window's framebuffer, stretched to `window` pixels,
    /// and leaves the window bound.
    void ResolveToWindow(glm::ivec2 window) { target_.BlitToWindow(window); }

  private:
    ViewTarget target_;
};

}  // namespace sw
