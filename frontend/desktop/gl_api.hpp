#pragma once

// OpenGL as the window's code calls it: the standard names and declarations, each handing
// the call on to the entry point the context gave out when it was made. Nothing of OpenGL
// is linked, so a run that never opens a window never maps or relocates a GL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <string>

namespace sw {

/// The entry points of the current OpenGL context, bound once it is made.
class GlApi {
  public:
    /// Binds every entry point the window uses through `lookup` (the context's own look-up,
    /// SDL_GL_GetProcAddress); "" when all are there, else the first one missing.
    static std::string Load(void* (*lookup)(const char*));
    /// The context's version as major * 10 + minor (33 for 3.3); 0 when it cannot tell.
    static int Version();
    /// Whether the context offers extension `name` ("GL_ARB_texture_filter_anisotropic").
    static bool HasExtension(const char* name);
};

}  // namespace sw
