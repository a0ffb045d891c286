#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace qv {

bool Clipboard::SetText(const std::string& text) {
    lastText_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace qv
