#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qv {

// What the game asks of an advertising service: adverts are loaded for a unit (a placement or
// an ad-unit id), report whether they are ready, and report once they close how the player
// left them. A real service calls back on a thread of its own, so its notifications are
// queued here and handed to the game by DeliverPending, which the game calls once a frame on
// its main thread.
class AdService {
public:
    enum class Result { Failed, Skipped, Finished };
    using OnClosed = std::function<void(Result)>;

    virtual ~AdService() = default;

    virtual void Initialise(const std::string& applicationId, bool testMode) = 0;
    // Starts loading an advert for the unit; it becomes ready some time later, or never.
    virtual void Load(const std::string& unit) = 0;
    virtual bool IsReady(const std::string& unit) const = 0;
    // Shows the unit's advert if it is ready; false when it is not.
    virtual bool Show(const std::string& unit, OnClosed onClosed) = 0;

    // Main thread, once a frame: runs the notifications that came in since the last call.
    void DeliverPending() {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            due.swap(pending_);
        }
        for (auto& notify : due) notify();
    }

protected:
    // Any thread: a notification for the game's next frame.
    void Notify(std::function<void()> notify) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(notify));
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace qv
