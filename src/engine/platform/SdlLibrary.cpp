#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace qv {

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

struct Loader {
    std::once_flag tried;
    std::atomic<bool> loaded{false};
    SdlCalls api;
    std::string problem;
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

template <class F>
bool Take(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

// The library stays loaded to the end of the run: windows and contexts made from it may live
// that long, and so may the drivers it loads.
bool Open(SdlCalls& api, std::string& problem) {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        problem = why ? why : std::string(kLibraryName) + " could not be loaded";
        return false;
    }
#define QV_SDL_TAKE(name)                                                              \
    if (!Take(library, "SDL_" #name, api.name)) {                                      \
        problem = std::string(kLibraryName) + " lacks SDL_" #name ", which the game calls"; \
        return false;                                                                  \
    }
    QV_SDL_CALLS(QV_SDL_TAKE)
#undef QV_SDL_TAKE
    return true;
}

}  // namespace

const SdlCalls* SdlLibrary::Load(std::string* error) {
    Loader& loader = TheLoader();
    std::call_once(loader.tried, [&loader] {
        if (Open(loader.api, loader.problem)) loader.loaded.store(true, std::memory_order_release);
    });
    if (loader.loaded.load(std::memory_order_acquire)) return &loader.api;
    if (error) *error = loader.problem;
    return nullptr;
}

const SdlCalls* SdlLibrary::IfLoaded() {
    Loader& loader = TheLoader();
    return loader.loaded.load(std::memory_order_acquire) ? &loader.api : nullptr;
}

}  // namespace qv
