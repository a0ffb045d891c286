#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A mono sound held in memory as float samples in [-1, 1]. Clips never change once made, so
// sources and the backend share them freely.
class AudioClip {
public:
    static constexpr int defaultFrequency = 44100;  // samples a second

    AudioClip(std::string name, std::vector<float> samples, int frequency = defaultFrequency);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }
    const std::vector<float>& samples() const { return samples_; }
    // Unique for the life of the process; the backend keys its buffers by it.
    uint64_t id() const { return id_; }

    // The samples as signed 16-bit PCM, clamped.
    std::vector<int16_t> ToPcm16() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
    uint64_t id_;
};

}  // namespace qv
