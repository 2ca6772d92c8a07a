#pragma once

#include <glm/glm.hpp>

#include <string>

struct SDL_Window;

namespace sw {

/// What the window is made with.
struct GlWindowDef {
    std::string title = "Stuntway";
    int width = 1280;  ///< pixels
    int height = 720;
    bool fullscreen = false;  ///< borderless at the desktop's size
    bool vsync = true;
    bool hidden = false;  ///< for benchmarks and tools that only read pixels back
};

/// An SDL window with an OpenGL 3.3 core context, current on the calling thread. Throws
/// std::runtime_error naming what failed (video start, window, context, GL version).
class GlWindow {
  public:
    explicit GlWindow(const GlWindowDef& def);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Drawable size in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    /// Shows the frame just drawn.
    void Swap();
    /// Switches between a borderless desktop-sized window and the window it was; false (and
    /// a logged warning) when the system refuses.
    bool SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    SDL_Window* handle() const { return window_; }
    /// The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
    const std::string& rendererName() const { return renderer_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
};

}  // namespace sw
