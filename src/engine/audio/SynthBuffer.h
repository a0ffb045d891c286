#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class AudioClip;

// Where a sound is rendered. A looping buffer is circular: whatever rings past its end wraps
// round to the start, so the loop joins without a seam. A one-shot buffer drops it.
class SynthBuffer {
public:
    SynthBuffer(double seconds, bool looping);

    // The number of samples a buffer of that length holds.
    static size_t SampleCount(double seconds);

    size_t size() const { return samples_.size(); }
    double seconds() const;
    bool looping() const { return looping_; }
    // The sample index of a time, rounded to the nearest sample.
    int64_t IndexOf(double seconds) const;

    void Add(int64_t index, float value);
    float At(int64_t index) const;
    // Adds another buffer's samples (same length) scaled by `gain`.
    void Mix(const SynthBuffer& other, float gain);

    // A feedback echo. On a looping buffer it settles into the loop's own steady echo.
    void Echo(double delaySeconds, float feedback, float wet);
    // Gentle saturation so that loud peaks round off instead of clipping.
    void SoftClip(float drive);
    void Normalize(float peak);
    // Takes out any constant offset; only for loops, where it leaves the seam alone.
    void RemoveDc();
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    float Peak() const;

    std::shared_ptr<const AudioClip> ToClip(std::string name) const;
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    bool looping_;
};

}  // namespace qv
