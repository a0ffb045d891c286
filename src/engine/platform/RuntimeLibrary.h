#pragma once

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace qv {

// A shared library the program is not linked against, opened the first time a run needs it,
// and the table of its calls that the engine makes. Every library a start loads costs that
// start its loading and symbol binding, whether the run uses it or not; one opened here costs
// only the runs that do. It stays loaded to the end of the run: what was made from it (a
// window, a device, a face) may live that long.
template <class Calls>
class RuntimeLibrary {
public:
    // Fills the table from the opened library; false when a call is missing.
    using TakeCalls = bool (*)(void* library, Calls& calls);

    RuntimeLibrary(const char* name, TakeCalls take) : name_(name), take_(take) {}

    // The calls, opening the library on the first call; null when it cannot be opened, with
    // the reason in *error.
    const Calls* Load(std::string* error = nullptr) {
        std::call_once(tried_, [this] { Open(); });
        if (loaded_.load(std::memory_order_acquire)) return &calls_;
        if (error) *error = problem_;
        return nullptr;
    }
    // The calls when the library has been opened already, else null.
    const Calls* IfLoaded() const { return loaded_.load(std::memory_order_acquire) ? &calls_ : nullptr; }

private:
    void Open() {
        void* library = dlopen(name_, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            problem_ = why ? why : std::string(name_) + " could not be loaded";
            return;
        }
        if (!take_(library, calls_)) {
            problem_ = std::string(name_) + " lacks a call the game makes";
            return;
        }
        loaded_.store(true, std::memory_order_release);
    }

    const char* name_;
    TakeCalls take_;
    std::once_flag tried_;
    std::atomic<bool> loaded_{false};
    Calls calls_{};
    std::string problem_;
};

// One call of a table, by its name in the library.
template <class F>
bool TakeCall(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

// A table of calls listed once, each under its name in the library, from a list macro
// LIST(X) that names each call as X(name):
//   struct Calls { LIST(QV_CALL_MEMBER) };
//   bool TakeCalls(void* library, Calls& calls) { return LIST(QV_CALL_TAKE) true; }
#define QV_CALL_MEMBER(name) decltype(&::name) name = nullptr;
#define QV_CALL_TAKE(name) TakeCall(library, #name, calls.name) &&

}  // namespace qv
