// SDL2 opened when the first window, sound device or link needs it, not linked.
//
// Linking SDL2 maps it and some fifty libraries it pulls in (X11, Wayland, PulseAudio, the
// sound file codecs) into every process at start, a few milliseconds each time, while most
// runs (headless play, the level tools, the tests) never open a window. So the desktop
// code calls the functions below, which keep SDL's own names and declarations, and each
// opens the library on first use and hands the call on.
#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace {

// Every SDL function the desktop front end calls: return type, name, parameters, the
// arguments passed on, and what it gives back when the library cannot be opened.
#define SW_SDL_FUNCTIONS(X)                                                                      \
    X(int, SDL_Init, (Uint32 flags), (flags), -1)                                                \
    X(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)                                       \
    X(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)                                           \
    X(void, SDL_Quit, (void), (), )                                                              \
    X(Uint64, SDL_GetPerformanceCounter, (void), (), 0)                                          \
    X(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)                                        \
    X(Uint64, SDL_GetTicks64, (void), (), 0)                                                     \
    X(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)                 \
    X(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)                               \
    X(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)             \
    X(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), )                          \
    X(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)                         \
    X(void, SDL_GL_SwapWindow, (SDL_Window * window), (window), )                                \
    X(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h), )     \
    X(SDL_Window*, SDL_CreateWindow,                                                             \
      (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags), \
      nullptr)                                                                                   \
    X(void, SDL_DestroyWindow, (SDL_Window * window), (window), )                                \
    X(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h), )          \
    X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)                            \
    X(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)    \
    X(int, SDL_PollEvent, (SDL_Event * event), (event), 0)                                       \
    X(void, SDL_StartTextInput, (void), (), )                                                    \
    X(void, SDL_StopTextInput, (void), (), )                                                     \
    X(SDL_Scancode, SDL_GetScancodeFromName, (const char* name), (name), SDL_SCANCODE_UNKNOWN)   \
    X(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index), SDL_FALSE)         \
    X(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index),       \
      nullptr)                                                                                   \
    X(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller), )          \
    X(const char*, SDL_GameControllerName, (SDL_GameController * controller), (controller),      \
      nullptr)                                                                                   \
    X(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller),           \
      (controller), nullptr)                                                                     \
    X(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)         \
    X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                    \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, \
       int allowed_changes),                                                                     \
      (device, iscapture, desired, obtained, allowed_changes), 0)                                \
    X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), )                              \
    X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on), )      \
    X(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len),                \
      (dev, data, len), -1)                                                                      \
    X(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev), 0)                         \
    X(int, SDL_OpenURL, (const char* url), (url), -1)                                            \
    X(int, SDL_SetClipboardText, (const char* text), (text), -1)

struct SdlApi {
#define SW_SDL_POINTER(ret, name, params, args, fallback) ret(*name) params = nullptr;
    SW_SDL_FUNCTIONS(SW_SDL_POINTER)
#undef SW_SDL_POINTER
    const char* (*SDL_GetError)(void) = nullptr;
    std::string error;  ///< why it could not be opened; empty when usable
};

SdlApi OpenSdl() {
    SdlApi api;
    void* library = nullptr;
    // The ABI has been libSDL2-2.0.so.0 for all of SDL 2; the plain name covers
    // development installs.
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library) break;
    }
    if (!library) {
        const char* why = dlerror();
        api.error = std::string("cannot load libSDL2: ") + (why ? why : "not found");
        return api;
    }
    // Kept open for the life of the process, like a linked library.
    auto bind = [&](const char* name, auto& out) {
        out = reinterpret_cast<std::remove_reference_t<decltype(out)>>(dlsym(library, name));
        if (!out && api.error.empty()) api.error = std::string("libSDL2 has no ") + name;
    };
#define SW_SDL_BIND(ret, name, params, args, fallback) bind(#name, api.name);
    SW_SDL_FUNCTIONS(SW_SDL_BIND)
#undef SW_SDL_BIND
    bind("SDL_GetError", api.SDL_GetError);
    return api;
}

const SdlApi& Sdl() {
    static const SdlApi api = OpenSdl();
    return api;
}

}  // namespace

extern "C" {

#define SW_SDL_FORWARD(ret, name, params, args, fallback) \
    ret name params {                                     \
        const SdlApi& api = Sdl();                        \
        if (!api.error.empty()) return fallback;          \
        return api.name args;                             \
    }
SW_SDL_FUNCTIONS(SW_SDL_FORWARD)
#undef SW_SDL_FORWARD

const char* SDL_GetError(void) {
    const SdlApi& api = Sdl();
    // A failed open is reported where SDL would report its own failure: the caller's
    // SDL_Init fails and asks here why.
    if (!api.error.empty()) return api.error.c_str();
    return api.SDL_GetError();
}

}  // extern "C"
