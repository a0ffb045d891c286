#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/Ramp.h"

namespace qv::test {
namespace {

// Steps of a quarter second add up exactly, so every value below is exact.
constexpr float kStep = 0.25f;

struct RampRow {
    const char* what;
    float seconds;
    std::vector<float> values;  // read after each step, until the ramp is done
};

void PrintTo(const RampRow& row, std::ostream* os) { *os << row.what; }

class RampCase : public ::testing::TestWithParam<RampRow> {};

// A routine's loop: step, read, until done. The step that passes the length reads exactly 1.
TEST_P(RampCase, ReadsItsShareOfTheLengthAndEndsOnTheStepThatReachesIt) {
    const RampRow& row = GetParam();
    std::vector<float> values;
    Ramp ramp(row.seconds);
    for (int guard = 0; !ramp.done() && guard < 100; ++guard) {
        ramp.Step(kStep);
        values.push_back(ramp.value());
    }
    EXPECT_EQ(values, row.values);
    EXPECT_EQ(ramp.value(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ramp, RampCase,
                         ::testing::Values(RampRow{"EndsOnTheLength", 1.0f, {0.25f, 0.5f, 0.75f, 1.0f}},
                                           RampRow{"ClampsTheStepThatPassesIt", 0.5f + 0.125f, {0.4f, 0.8f, 1.0f}},
                                           RampRow{"NoLengthIsDoneAtOnce", 0.0f, {}},
                                           RampRow{"ANegativeLengthIsDoneAtOnce", -1.0f, {}}),
                         [](const auto& p) { return std::string(p.param.what); });

// The landing boost reads a ramp's time against another length, so elapsed runs on unclamped.
TEST(Ramp, StartingAgainForgetsTheTimeAndElapsedIsNotClamped) {
    Ramp ramp(0.5f);
    for (int i = 0; i < 3; ++i) ramp.Step(kStep);
    EXPECT_EQ(ramp.elapsed(), 0.75f);
    ramp.Start(1.0f);
    EXPECT_FALSE(ramp.done());
    EXPECT_EQ(ramp.value(), 0.0f);
    EXPECT_EQ(ramp.elapsed(), 0.0f);
}

}  // namespace
}  // namespace qv::test
