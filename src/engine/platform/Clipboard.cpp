/*
 * Remembers the text first, then offers it to SDL if its video system is running.
 */
#include "engine/platform/Clipboard.h"

#include "engine/platform/SdlLibrary.h"

namespace qv {

bool Clipboard::SetText(const std::string& text) {
    lastText_ = text;
    const SdlCalls* sdl = SdlLibrary::IfLoaded();
    if (!sdl || sdl->WasInit(SDL_INIT_VIDEO) == 0) return false;
    return sdl->SetClipboardText(text.c_str()) == 0;
}

}  // namespace qv
