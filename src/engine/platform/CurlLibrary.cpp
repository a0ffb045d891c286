/*
 * Loads libcurl on a background thread and publishes its calls through one atomic state. Preload
 * starts the thread, which fills in either the calls or the problem and then moves the state from
 * Loading to Loaded or Failed, where it stays. Ready and Failed only read that state and don't
 * wait for the load; Settle does, by joining the thread.
 */
#include "engine/platform/CurlLibrary.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/RuntimeLibrary.h"

namespace qv {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

enum class LoadState { Loading, Loaded, Failed };

// Filled in by the loading thread; the state, stored last, hands the rest to the game's thread.
struct Loader {
    std::once_flag started;
    // Settle and the destructor both join; the lock keeps two callers from joining the same thread
    // at once.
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
    // Destroying a std::thread that is still joinable would terminate the process.
    ~Loader() { Join(); }
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

// Stops at the first call that can't be found, so a partly filled table is never reported as
// loaded.
bool TakeAll(void* library, CurlLibrary::Api& a) {
    return TakeCall(library, "curl_global_init", a.globalInit) && TakeCall(library, "curl_easy_init", a.easyInit) &&
           TakeCall(library, "curl_easy_setopt", a.easySetopt) && TakeCall(library, "curl_easy_getinfo", a.easyGetinfo) &&
           TakeCall(library, "curl_easy_cleanup", a.easyCleanup) && TakeCall(library, "curl_multi_init", a.multiInit) &&
           TakeCall(library, "curl_multi_add_handle", a.multiAddHandle) &&
           TakeCall(library, "curl_multi_remove_handle", a.multiRemoveHandle) &&
           TakeCall(library, "curl_multi_perform", a.multiPerform) &&
           TakeCall(library, "curl_multi_info_read", a.multiInfoRead) &&
           TakeCall(library, "curl_multi_timeout", a.multiTimeout) && TakeCall(library, "curl_multi_wait", a.multiWait) &&
           TakeCall(library, "curl_multi_cleanup", a.multiCleanup);
}

// Runs once, on the loading thread; the library stays loaded to the end of the run.
bool Load(CurlLibrary::Api& api, std::string& problem) {
    RuntimeLibrary<CurlLibrary::Api> library(kLibraryName, TakeAll);
    const CurlLibrary::Api* calls = library.Load(&problem);
    if (!calls) return false;
    // Set-up runs before the state is published, so no caller can reach the other calls ahead of
    // it.
    if (calls->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        problem = "libcurl could not be initialised";
        return false;
    }
    api = *calls;
    return true;
}

}  // namespace

void CurlLibrary::Preload() {
    Loader& loader = TheLoader();
    std::call_once(loader.started, [&loader] {
        loader.thread = std::thread([&loader] {
            const bool loaded = Load(loader.api, loader.problem);
            // The release store pairs with the acquire load in Ready: a thread that sees Loaded
            // also sees the whole table, and one that sees Failed sees the problem text.
            loader.state.store(loaded ? LoadState::Loaded : LoadState::Failed, std::memory_order_release);
        });
    });
}

const CurlLibrary::Api* CurlLibrary::Ready() {
    Loader& loader = TheLoader();
    const LoadState state = loader.state.load(std::memory_order_acquire);
    // exchange returns the old value, so just one caller finds false and logs, even if several ask
    // together.
    if (state == LoadState::Failed && !loader.told.exchange(true)) {
        Log::Error("http: " + loader.problem + "; nothing will be posted.");
    }
    return state == LoadState::Loaded ? &loader.api : nullptr;
}

// Returns at once if no load was started, as there is no thread to join.
void CurlLibrary::Settle() { TheLoader().Join(); }

bool CurlLibrary::Failed() {
    return TheLoader().state.load(std::memory_order_acquire) == LoadState::Failed;
}

}  // namespace qv
