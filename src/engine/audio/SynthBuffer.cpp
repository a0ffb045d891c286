/*
 * Holds mono samples at the synth's rate and edits them in place. Add and At wrap the index on a
 * looping buffer and ignore what lies outside a one-shot one; the remaining operations work on the
 * whole buffer or its ends. ToClip copies the result out, leaving the buffer as it was.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace qv {

SynthBuffer::SynthBuffer(double seconds, bool looping)
    : samples_(SampleCount(seconds), 0.0f), looping_(looping) {}

size_t SynthBuffer::SampleCount(double seconds) {
    // At least one sample is kept, so the index wrap and the mean never divide by zero.
    return static_cast<size_t>(std::max<int64_t>(1, std::llround(seconds * Synth::sampleRate)));
}

double SynthBuffer::seconds() const { return static_cast<double>(samples_.size()) / Synth::sampleRate; }

int64_t SynthBuffer::IndexOf(double seconds) const { return std::llround(seconds * Synth::sampleRate); }

void SynthBuffer::Add(int64_t index, float value) {
    const auto n = static_cast<int64_t>(samples_.size());
    if (looping_) {
        index %= n;
        // The remainder keeps the sign of the index, so negative ones need a lift: with 100
        // samples, -3 becomes 97 and 250 becomes 50.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

float SynthBuffer::At(int64_t index) const {
    const auto n = static_cast<int64_t>(samples_.size());
    if (looping_) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return 0.0f;
    }
    return samples_[static_cast<size_t>(index)];
}

void SynthBuffer::Mix(const SynthBuffer& other, float gain) {
    // Only the shared length is mixed; nothing wraps, even on a looping buffer.
    const size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i) samples_[i] += gain * other.samples_[i];
}

void SynthBuffer::Echo(double delaySeconds, float feedback, float wet) {
    // A delay of zero would make a sample depend on itself, hence the minimum of one.
    const auto delay = std::max<int64_t>(1, IndexOf(delaySeconds));
    // The echo is computed from an untouched copy, so the dry signal enters each pass unchanged.
    const std::vector<float> dry = samples_;
    std::vector<float> tail(samples_.size(), 0.0f);
    // A circular buffer needs a few passes for the echo of the end to reach the start.
    const int passes = looping_ ? 6 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int64_t i = 0; i < static_cast<int64_t>(tail.size()); ++i) {
            const int64_t from = i - delay;
            float delayed = 0.0f;
            if (from >= 0) {
                delayed = dry[static_cast<size_t>(from)] + feedback * tail[static_cast<size_t>(from)];
            } else if (looping_) {
                // Reads near the loop's end, where the tail still holds the previous pass's
                // values; repeating the pass brings them closer to the steady echo. With 10
                // samples and a delay of 3, index 1 reads index 8. The size is added just once, so
                // the delay must not exceed the buffer's length.
                const auto w = static_cast<size_t>(from + static_cast<int64_t>(tail.size()));
                delayed = dry[w] + feedback * tail[w];
            }
            tail[static_cast<size_t>(i)] = delayed;
        }
    }
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = dry[i] + wet * tail[i];
}

void SynthBuffer::SoftClip(float drive) {
    // Dividing by this keeps full scale at full scale: an input of 1 comes out as 1. The drive
    // must not be zero.
    const float norm = std::tanh(drive);
    for (float& s : samples_) s = std::tanh(drive * s) / norm;
}

void SynthBuffer::Normalize(float peak) {
    const float current = Peak();
    // A silent buffer has no peak to scale from and is left as it is.
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : samples_) s *= scale;
}

void SynthBuffer::RemoveDc() {
    // Summed in double, so small samples are not lost against a large running total.
    double sum = 0;
    for (float s : samples_) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(samples_.size()));
    for (float& s : samples_) s -= mean;
}

void SynthBuffer::FadeIn(double seconds) {
    const auto n = std::min<int64_t>(IndexOf(seconds), static_cast<int64_t>(samples_.size()));
    // The ramp starts at exactly 0 and ends one step below full: over four samples it is 0, 0.25,
    // 0.5, 0.75. A length of zero skips the loop and its division.
    for (int64_t i = 0; i < n; ++i) samples_[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
}

void SynthBuffer::FadeOut(double seconds) {
    const auto size = static_cast<int64_t>(samples_.size());
    const auto n = std::min<int64_t>(IndexOf(seconds), size);
    for (int64_t i = 0; i < n; ++i) {
        // The same ramp counted back from the end, so the last sample is exactly 0.
        samples_[static_cast<size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

float SynthBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

std::shared_ptr<const AudioClip> SynthBuffer::ToClip(std::string name) const {
    return std::make_shared<const AudioClip>(std::move(name), samples_, static_cast<int>(Synth::sampleRate));
}

}  // namespace qv
