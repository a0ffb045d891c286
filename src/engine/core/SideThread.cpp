/*
 * Starts a thread that waits on a signal until its maker gives the go, then runs the work.
 */
#include "engine/core/SideThread.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace qv {

namespace {

struct StartSignal {
    std::mutex lock;
    std::condition_variable woken;
    bool go = false;
};

}  // namespace

std::thread StartSideThread(std::function<void()> work) {
    // Shared, because the maker may return while the new thread still uses the lock.
    auto signal = std::make_shared<StartSignal>();
    std::thread thread([signal, work = std::move(work)] {
        {
            std::unique_lock<std::mutex> hold(signal->lock);
            // The condition also covers a go given before the wait begins.
            signal->woken.wait(hold, [&signal] { return signal->go; });
        }
        work();
    });
    {
        const std::lock_guard<std::mutex> hold(signal->lock);
        signal->go = true;
    }
    signal->woken.notify_one();
    return thread;
}

}  // namespace qv
