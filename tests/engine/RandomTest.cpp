/*
 * Checks the bounds of Random's ranges, a rough evenness of its integers, and that seeding again
 * repeats the sequence.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace qv::test {
namespace {

TEST(Random, FloatRangesIncludeBothEndsAndIntegerRangesExcludeTheTop) {
    Random::InitState(7);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 20000; ++i) {
        const float f = Random::Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        const int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ++seen[n];
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
    // An even spread gives each number about 6667 of the 20000 draws, so 6000 leaves some slack.
    for (int count : seen) EXPECT_GT(count, 6000);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
    Random::InitState(42);
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    // The same calls must follow in the same order, since each draw moves the shared generator on.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace qv::test
