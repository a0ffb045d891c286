#pragma once

#include <cstdint>

namespace qv {

// White noise from a fixed seed, so every run builds the very same sounds. It is separate from
// the game's Random so that making sounds never shifts a seeded run.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}

    // Uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483647.5f - 1.0f;
    }
    // Uniform in [0, 1].
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t state_;
};

}  // namespace qv
