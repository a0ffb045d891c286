#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace qv {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

enum class LoadState { Loading, Loaded, Failed };

// Filled in by the loading thread; the state, stored last, hands the rest to the game's thread.
struct Loader {
    std::once_flag started;
    std::mutex joining;
    std::thread thread;
    std::atomic<LoadState> state{LoadState::Loading};
    std::atomic<bool> told{false};
    CurlLibrary::Api api{};
    std::string problem;
    void Join() {
        const std::lock_guard<std::mutex> lock(joining);
        if (thread.joinable()) thread.join();
    }
    ~Loader() { Join(); }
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

bool TakeAll(void* library, CurlLibrary::Api& a) {
    return Take(library, "curl_easy_init", a.easyInit) && Take(library, "curl_easy_setopt", a.easySetopt) &&
           Take(library, "curl_easy_getinfo", a.easyGetinfo) && Take(library, "curl_easy_cleanup", a.easyCleanup) &&
           Take(library, "curl_multi_init", a.multiInit) && Take(library, "curl_multi_add_handle", a.multiAddHandle) &&
           Take(library, "curl_multi_remove_handle", a.multiRemoveHandle) &&
           Take(library, "curl_multi_perform", a.multiPerform) && Take(library, "curl_multi_info_read", a.multiInfoRead) &&
           Take(library, "curl_multi_timeout", a.multiTimeout) && Take(library, "curl_multi_wait", a.multiWait) &&
           Take(library, "curl_multi_cleanup", a.multiCleanup);
}

// The library stays loaded to the end of the run: handles made from it may live that long.
bool Load(CurlLibrary::Api& api, std::string& problem) {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        problem = why ? why : std::string(kLibraryName) + " could not be loaded";
        return false;
    }
    if (!TakeAll(library, api)) {
        problem = std::string(kLibraryName) + " lacks a call the game makes";
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    if (!Take(library, "curl_global_init", globalInit) || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        problem = "libcurl could not be initialised";
        return false;
    }
    return true;
}

}  // namespace

void CurlLibrary::Preload() {
    Loader& loader = TheLoader();
    std::call_once(loader.started, [&loader] {
        loader.thread = std::thread([&loader] {
            const bool loaded = Load(loader.api, loader.problem);
            loader.state.store(loaded ? LoadState::Loaded : LoadState::Failed, std::memory_order_release);
        });
    });
}

const CurlLibrary::Api* CurlLibrary::Ready() {
    Preload();
    Loader& loader = TheLoader();
    const LoadState state = loader.state.load(std::memory_order_acquire);
    if (state == LoadState::Failed && !loader.told.exchange(true)) {
        Log::Error("http: " + loader.problem + "; nothing will be posted.");
    }
    return state == LoadState::Loaded ? &loader.api : nullptr;
}

void CurlLibrary::Settle() { TheLoader().Join(); }

bool CurlLibrary::Failed() {
    Preload();
    return TheLoader().state.load(std::memory_order_acquire) == LoadState::Failed;
}

}  // namespace qv
