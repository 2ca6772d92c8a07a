/*
 * Hands a link to SDL to open, logging it first; a failure is logged and returned as false.
 */
#include "frontend/desktop/sdl_url_opener.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace sw {

bool SdlUrlOpener::Open(const std::string& url) {
    Log::Info("opening " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sw
