/*
 * Holds a clip's samples, given ready-made or rendered from a recipe when first read. samples()
 * and an early RenderNow meet in the same call_once, so two threads cannot render at once. The
 * release store of rendered_ comes last and pairs with the acquire load in rendered(), so a thread
 * that sees true also sees the finished samples_.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qv {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

// sampleCount_ is declared before samples_, so the size is read before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), sampleCount_(static_cast<int>(samples.size())),
      id_(nextClipId++), samples_(std::move(samples)), rendered_(true) {}

AudioClip::AudioClip(std::string name, int sampleCount, Recipe recipe, int frequency)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), sampleCount_(std::max(sampleCount, 0)),
      id_(nextClipId++), recipe_(std::move(recipe)), rendered_(!recipe_) {
    // An empty recipe gives silence, marked rendered, so RenderNow does not call an empty
    // function.
    if (!recipe_) samples_.assign(static_cast<size_t>(sampleCount_), 0.0f);
}

const std::vector<float>& AudioClip::samples() const {
    RenderNow();
    return samples_;
}

void AudioClip::RenderNow() const {
    if (rendered()) return;
    std::call_once(renderOnce_, [this] {
        std::vector<float> made = recipe_();
        if (made.size() != static_cast<size_t>(sampleCount_)) {
            Log::Warning("Audio: the sound '" + name_ + "' came out " + std::to_string(made.size()) +
                         " samples long instead of " + std::to_string(sampleCount_) + "; it is cut to its length");
            made.resize(static_cast<size_t>(sampleCount_), 0.0f);
        }
        samples_ = std::move(made);
        recipe_ = nullptr;  // whatever the recipe held is not needed again
        rendered_.store(true, std::memory_order_release);
    });
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    const std::vector<float>& s = samples();
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Full scale is 32767 both ways: -1 gives -32767 and 0.5 gives 16384.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace qv
