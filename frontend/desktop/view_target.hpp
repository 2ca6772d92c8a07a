#pragma once

#include <glm/glm.hpp>

#include "frontend/desktop/shader_program.hpp"

namespace sw {

/// An off-screen colour and depth target for drawing the 3D view below the window's
/// resolution (the low quality level), stretched onto the window afterwards. Needs a
/// current GL context.
class ViewTarget {
  public:
    ViewTarget();
    ~ViewTarget();
    ViewTarget(const ViewTarget&) = delete;
    ViewTarget& operator=(const ViewTarget&) = delete;

    /// Binds a target of `size` pixels for drawing, remaking it when the size changed.
    void Bind(glm::ivec2 size);
    /// Stretches what was drawn onto the window's framebuffer of `window` pixels and binds
    /// the window again.
    void BlitToWindow(glm::ivec2 window);

  private:
    void Release();

    ShaderProgram program_;
    unsigned vao_ = 0;
    glm::ivec2 size_{0, 0};
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
};

}  // namespace sw
