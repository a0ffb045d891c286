/*
 * Runs clip rendering on threads that share one mutex-guarded deque. Add appends and Hurry puts a
 * clip first; both wake one worker, which pops the front clip. Destruction sets the stop flag,
 * empties the queue and joins the threads.
 */
#include "engine/audio/ClipRenderQueue.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace qv {

ClipRenderQueue::ClipRenderQueue(int workers) {
    for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back(&ClipRenderQueue::Work, this);
}

ClipRenderQueue::~ClipRenderQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ClipRenderQueue::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->rendered()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipRenderQueue::Hurry(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->rendered()) return;
    {
        std::lock_guard lock(mutex_);
        // Erasing first keeps a waiting clip from being queued twice; one that was not waiting is
        // simply put in front.
        std::erase(queue_, clip);
        queue_.push_front(clip);
    }
    wake_.notify_one();
}

size_t ClipRenderQueue::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void ClipRenderQueue::Work() {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before popping, so stopping wins over queued work.
            if (stopping_) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
        }
        // The lock is released by now, so a long render blocks neither Add nor the other workers.
        clip->RenderNow();
    }
}

}  // namespace qv
