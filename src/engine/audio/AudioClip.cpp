#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qv {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(frequency, 1)),
      id_(nextClipId++) {}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float s = std::clamp(samples_[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace qv
