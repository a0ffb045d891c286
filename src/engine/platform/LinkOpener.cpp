/*
 * Routes links to the installed opener, or to one that asks SDL when none is installed.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace qv {

namespace {

// Not owned: uninstall an opener before destroying it, or current() returns a dangling reference.
LinkOpener* installed = nullptr;

}  // namespace

LinkOpener& LinkOpener::current() {
    static SystemLinkOpener system;
    return installed ? *installed : system;
}

void LinkOpener::Install(LinkOpener* opener) { installed = opener; }

bool SystemLinkOpener::Open(const std::string& link) {
    std::string problem;
    const SdlCalls* sdl = SdlLibrary::Load(&problem);
    if (sdl && sdl->OpenURL(link.c_str()) == 0) return true;
    // Without SDL there is no GetError to call, so the loader's message is logged instead.
    Log::Warning("the system could not open a link: " + (sdl ? std::string(sdl->GetError()) : problem));
    return false;
}

bool RecordingLinkOpener::Open(const std::string& link) {
    Log::Info("link: " + link);
    opened.push_back(link);
    return true;
}

}  // namespace qv
