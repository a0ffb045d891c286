#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class AudioClip;

// Renders clips made from recipes on worker threads, in the order they are added, so the
// sound device has them before they are played and the frame never waits for them. Clips that
// are rendered already are skipped. Going away drops what is still queued and waits only for
// the clips being rendered at that moment.
class ClipRenderQueue {
public:
    explicit ClipRenderQueue(int workers = defaultWorkers);
    ~ClipRenderQueue();
    ClipRenderQueue(const ClipRenderQueue&) = delete;
    ClipRenderQueue& operator=(const ClipRenderQueue&) = delete;

    static constexpr int defaultWorkers = 2;  // leaves the other cores to the frame

    void Add(std::shared_ptr<const AudioClip> clip);
    // Moves a queued clip to the front: something wants to play it now.
    void Hurry(const std::shared_ptr<const AudioClip>& clip);
    size_t queued() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace qv
