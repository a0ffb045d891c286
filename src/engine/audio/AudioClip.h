#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qv {

// A mono sound held in memory as float samples in [-1, 1]. Clips never change once made, so
// sources and the backend share them freely.
//
// A clip can also be made from a recipe: its length is known at once, so sources play it, time
// it and end it as usual, but its samples are rendered only when something first reads them
// (the sound device, a file writer), or earlier on a worker (RenderNow from another thread).
// A run that never hands the clip to a device never pays for it.
class AudioClip {
public:
    static constexpr int defaultFrequency = 44100;  // samples a second
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int frequency = defaultFrequency);
    // The recipe must give `sampleCount` samples; a recipe that does not is cut or padded with
    // silence to that length (with a warning), so the clip's length never changes under a source.
    AudioClip(std::string name, int sampleCount, Recipe recipe, int frequency = defaultFrequency);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return sampleCount_; }
    float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }
    // Renders the clip first if it was made from a recipe and is not rendered yet; if another
    // thread is rendering it, waits for that.
    const std::vector<float>& samples() const;
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }
    // Renders now on the calling thread unless it is rendered already.
    void RenderNow() const;
    // Unique for the life of the process; the backend keys its buffers by it.
    uint64_t id() const { return id_; }

    // The samples as signed 16-bit PCM, clamped.
    std::vector<int16_t> ToPcm16() const;

private:
    std::string name_;
    int frequency_;
    int sampleCount_;
    uint64_t id_;
    mutable Recipe recipe_;
    mutable std::vector<float> samples_;
    mutable std::once_flag renderOnce_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace qv
