/*
 * Opens an SDL window with an OpenGL 3.3 core context and loads the GL functions, so GL can be
 * called once the constructor returns. Its steps depend on their order: attributes before the
 * window, the context before the function lookup, and that before the version check. A failed step
 * releases what was already made and throws. The other methods work on the window that results.
 */
#include "frontend/desktop/gl_window.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <SDL.h>

#include <stdexcept>

#include "platform/core/log.hpp"

namespace sw {

GlWindow::GlWindow(const GlWindowDef& def) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               def.width, def.height, flags);
    if (!window_) {
        throw std::runtime_error("cannot open a " + std::to_string(def.width) + "x" +
                                 std::to_string(def.height) + " window: " + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the cleanup, which may overwrite SDL's error text. A destructor does not
        // run when its constructor throws, so this and the later failure paths release the handles
        // themselves.
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot make an OpenGL 3.3 core context: " + error);
    }
    if (const std::string missing = GlApi::Load(&SDL_GL_GetProcAddress); !missing.empty()) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error("this system's OpenGL offers no " + missing);
    }
    // The version packs major and minor as tens and units: 31 fails here and is reported as 3.1.
    if (GlApi::Version() < 33) {
        const int version = GlApi::Version();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error("OpenGL 3.3 is needed, this system offers " +
                                 std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
    // Adaptive vsync first (tears rather than stalls on a late frame), then plain vsync.
    if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!def.vsync) SDL_GL_SetSwapInterval(0);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = name ? name : "unknown";
    Log::Info("desktop: OpenGL " +
              std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
              renderer_);
}

GlWindow::~GlWindow() {
    // The context goes first, while its window still exists. SDL's video subsystem stays running.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool GlWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen()) return true;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("desktop: cannot switch fullscreen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool GlWindow::fullscreen() const {
    // The desktop flag spans several bits and shares one with exclusive fullscreen, so the whole
    // mask is compared rather than tested for nonzero.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace sw
