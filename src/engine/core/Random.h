#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qv {

// Uniform numbers for the game, from one seedable generator (PCG32) so a seed replays a run.
class Random {
public:
    static void InitState(uint64_t seed);

    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Lower end included, upper end excluded; returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // In [0, 1], both ends included.
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();

private:
    static uint32_t Next();
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t increment_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace qv
