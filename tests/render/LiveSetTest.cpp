#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LiveSet.h"

namespace qv::test {
namespace {

struct Thing {};

// Joining twice counts once, leaving keeps the others in the order they joined, and one who
// comes back joins at the end.
TEST(LiveSetTest, KeepsJoiningOrderThroughLeavesAndReturns) {
    Thing a, b, c, d;
    for (Thing* t : {&a, &b, &c, &d, &b}) LiveSet<Thing>::Add(t);
    LiveSet<Thing>::Remove(&b);
    LiveSet<Thing>::Remove(&b);
    EXPECT_EQ(LiveSet<Thing>::items(), (std::vector<Thing*>{&a, &c, &d}));
    LiveSet<Thing>::Add(&b);
    LiveSet<Thing>::Remove(&a);
    EXPECT_EQ(LiveSet<Thing>::items(), (std::vector<Thing*>{&c, &d, &b}));
    EXPECT_FALSE(LiveSet<Thing>::Contains(&a));
    for (Thing* t : {&b, &c, &d}) LiveSet<Thing>::Remove(t);
    EXPECT_TRUE(LiveSet<Thing>::items().empty());
}

}  // namespace
}  // namespace qv::test
