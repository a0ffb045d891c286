/*
 * Steps one shared 64-bit state and derives every number and point from its 32-bit outputs, so
 * results depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace qv {

void Random::InitState(uint64_t seed) {
    state_ = 0;
    // The generator reaches its full period only with an odd increment, so the low bit is forced
    // on.
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift of 32, undefined when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The product's high half is the pick, below span: with span 6, an output of 0x80000000 gives
    // 3.
    const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32u;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace qv
