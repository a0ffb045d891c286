/*
 * Hands out a table of SDL function pointers from one process-wide library object, which opens SDL
 * on the first Load and never on IfLoaded.
 */
#include "engine/platform/SdlLibrary.h"

#include "engine/platform/RuntimeLibrary.h"

namespace qv {

namespace {

bool TakeSdlCalls(void* library, SdlCalls& calls) {
#define QV_SDL_TAKE(name) TakeCall(library, "SDL_" #name, calls.name) &&
    // The chain of && stops at the first missing name, leaving the later entries null.
    return QV_SDL_CALLS(QV_SDL_TAKE) true;
#undef QV_SDL_TAKE
}

RuntimeLibrary<SdlCalls>& Sdl() {
    static RuntimeLibrary<SdlCalls> library("libSDL2-2.0.so.0", TakeSdlCalls);
    return library;
}

}  // namespace

const SdlCalls* SdlLibrary::Load(std::string* error) { return Sdl().Load(error); }

const SdlCalls* SdlLibrary::IfLoaded() { return Sdl().IfLoaded(); }

}  // namespace qv
