/*
 * Puts text on the system clipboard through SDL; a refusal is logged and returned as false.
 */
#include "frontend/desktop/sdl_clipboard.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace sw {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace sw
