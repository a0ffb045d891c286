#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "engine/core/Time.h"

namespace qv::test {
namespace {

// An opponent launched over one second, so it changes lanes at its top speed of 250.
class OpponentTest : public CarFixture {
public:
    void Launch(CarSetup setup = {}) {
        setup.isPlayer = false;
        setup.acceleration = 0.4f;
        Build({setup});
        h.Seconds(4.1);
    }

    // The lengths in seconds of the runs seen over that time: a run moves the car by the same
    // step every frame, so a run ends where the step changes. Runs too small to tell from a
    // pause are left out.
    std::vector<double> RunLengths(double seconds) {
        std::vector<double> runs;
        float last = rig().container->localPosition.x;
        float step = 0;
        int frames = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            h.Frames(1);
            const float x = rig().container->localPosition.x;
            const float d = x - last;
            last = x;
            if (frames > 0 && std::abs(d - step) < 1e-4f) {
                ++frames;
                continue;
            }
            if (frames > 0 && std::abs(step) > 5e-4f) runs.push_back(frames / 60.0);
            step = d;
            frames = 1;
        }
        return runs;
    }
};

TEST_F(OpponentTest, StaysInItsLaneUntilTheLaunch) {
    Build({{.isPlayer = false, .laneX = 3, .acceleration = 0.4f}});
    h.Frames(179);
    EXPECT_EQ(rig().container->localPosition.x, 3);
    h.Seconds(1.5);
    EXPECT_NE(rig().container->localPosition.x, 3);
}

// At top speed a run lasts (250 - 250 + 50) / 50 + 1 = 2 s; during a mega boost (290) 1.2 s.
TEST_F(OpponentTest, RunsLastLongerTheSlowerTheCarIsAgainstItsTop) {
    Launch();
    std::vector<double> runs = RunLengths(12);
    ASSERT_GE(runs.size(), 3u);
    // The first run may have begun during the launch.
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i], 2, 2 * frame) << i;
    car().boostTime = 30;
    car().boostAmt = 0.5f;
    car().OnTriggerEnter(*MakeTrigger("Boost"));
    h.Seconds(2.1);  // the run under way when the boost began ends
    runs = RunLengths(8);
    ASSERT_GE(runs.size(), 3u);
    for (size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i], 1.2, 2 * frame) << i;
}

TEST_F(OpponentTest, HundredAboveTheTopEndsEveryRunAtOnce) {
    Launch({.laneX = 2});
    h.Seconds(2.5);  // the current run ends
    car().currentSpeed = 350;
    h.Seconds(2.5);
    const float lane = rig().container->localPosition.x;
    h.Seconds(5);
    EXPECT_EQ(rig().container->localPosition.x, lane);
}

TEST_F(OpponentTest, AWreckedOpponentKeepsItsLaneForGood) {
    Launch();
    car().OnTriggerEnter(*MakeTrigger("ExplosionObstacle"));
    h.Seconds(2.5);
    EXPECT_EQ(car().currentSpeed, 250);
    const float lane = rig().container->localPosition.x;
    h.Seconds(10);
    EXPECT_EQ(rig().container->localPosition.x, lane);
}

}  // namespace
}  // namespace qv::test
