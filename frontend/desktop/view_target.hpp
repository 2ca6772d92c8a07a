#pragma once

#include <glm/glm.hpp>

#include "frontend/desktop/shader_program.hpp"

namespace sw {

/// An off-screen colour and depth target for drawing the 3D view below the window's
/// resolution (low and medium quality), stretched onto the window afterwards.
class ViewTarget {
  public:
    /// A plain stretch onto the window.
    ViewTarget();
    /// Laid onto the window through `fragment`, which reads the view as `uView` at `vUv`
    /// (0..1 across it) and may read the size of one of its pixels as `uTexel`; `name` is
    /// what its errors call it.
    ViewTarget(const char* name, const char* fragment);
    ~ViewTarget();
    ViewTarget(const ViewTarget&) = delete;
    ViewTarget& operator=(const ViewTarget&) = delete;

    /// Binds a target of `size` pixels for drawing, remaking it when the size changed.
    void Bind(glm::ivec2 size);
    /// Lays what was drawn onto the window's framebuffer of `window` pixels (depth test,
    /// blending and face culling left off) and binds the window again.
    void BlitToWindow(glm::ivec2 window);

  private:
    void Release();

    const char* name_;
    ShaderProgram program_;
    glm::ivec2 size_{0, 0};
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    unsigned vao_ = 0;
};

}  // namespace sw
