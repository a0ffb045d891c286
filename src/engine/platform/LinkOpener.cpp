#include "engine/platform/LinkOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace qv {

namespace {

LinkOpener* installed = nullptr;

}  // namespace

LinkOpener& LinkOpener::current() {
    static SystemLinkOpener system;
    return installed ? *installed : system;
}

void LinkOpener::Install(LinkOpener* opener) { installed = opener; }

bool SystemLinkOpener::Open(const std::string& link) {
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    Log::Warning(std::string("the system could not open a link: ") + SDL_GetError());
    return false;
}

bool RecordingLinkOpener::Open(const std::string& link) {
    Log::Info("link: " + link);
    opened.push_back(link);
    return true;
}

}  // namespace qv
