#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace qv {

class Behaviour;

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, OtherRoutine };

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutinePromise;

// A timed routine: a coroutine that a behaviour starts with StartRoutine and that waits with
// co_await NextFrame(), EndOfFrame(), Seconds(t), RealSeconds(t) or WaitFor(handle).
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;       // game or real seconds, for the timed waits
    int64_t waitFrame = 0;   // the frame in which the routine started waiting
    uint64_t waitOn = 0;     // the routine waited for, for WaitFor
    bool running = false;
    bool stopRequested = false;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Every wait is the same awaiter with a different kind and amount.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    uint64_t other = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
inline WaitAwaiter Seconds(float gameSeconds) { return {WaitKind::GameSeconds, gameSeconds}; }
inline WaitAwaiter RealSeconds(float realSeconds) { return {WaitKind::RealSeconds, realSeconds}; }
inline WaitAwaiter WaitFor(RoutineHandle other) { return {WaitKind::OtherRoutine, 0, other.id}; }

}  // namespace qv
