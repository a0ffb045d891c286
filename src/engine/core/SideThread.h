#pragma once

#include <functional>
#include <thread>

namespace qv {

// Starts a thread for work that should run beside its caller, not instead of it. Linux puts a
// new thread on its maker's processor and lets it run first, so the maker waited until the
// scheduler moved one of the two elsewhere: at the game's start that was often as long as the
// work itself (2 ms of 2 ms). A thread that first waits and is then woken goes to an idle
// processor instead, so the thread made here parks at once and is woken before this returns.
// Throws std::system_error, as std::thread does, when no thread can be had.
std::thread StartSideThread(std::function<void()> work);

}  // namespace qv
