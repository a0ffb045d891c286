/*
 * Opens addresses through one replaceable function, and through SDL while that function is empty.
 */
#include "engine/platform/Links.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace qv {

namespace {

// Built on first use, so SetOpener works even during another file's static initialisation.
Links::Opener& CurrentOpener() {
    static Links::Opener opener;
    return opener;
}

bool SystemOpen(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

bool Links::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("There is no address to open.");
        return false;
    }
    const Opener& opener = CurrentOpener();
    const bool opened = opener ? opener(url) : SystemOpen(url);
    if (!opened) Log::Warning("The system could not open " + url + ".");
    return opened;
}

Links::Opener Links::SetOpener(Opener opener) {
    // The move leaves the slot's content unspecified, so the assignment below is needed even for
    // an empty opener.
    Opener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

}  // namespace qv
