/*
 * Tests when routines run, resume and stop. The fixture loads a scene holding one Waiter, and each
 * test starts routines on it, advances the harness by frames or seconds and reads the Waiter's
 * fields to see how far they got. A routine's body runs inside StartRoutine up to its first wait,
 * so the fields can be checked before any frame has passed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace qv::test {
namespace {

// Runs one wait of a chosen kind and notes the real time at which it ended.
class Waiter : public Behaviour {
public:
    // In WaitOnce 1 means waiting and 2 means the wait ended; Counter counts its passes; 99 marks
    // a line that a stopped routine must not reach.
    int steps = 0;
    double endedAtReal = -1;
    bool afterStopSelf = false;

    // The amount matters only to the two kinds measured in seconds. A kind without a branch here
    // does not wait at all and reaches step 2 at once.
    Routine WaitOnce(WaitKind kind, float amount) {
        steps = 1;
        if (kind == WaitKind::GameSeconds) co_await Seconds(amount);
        if (kind == WaitKind::RealSeconds) co_await RealSeconds(amount);
        if (kind == WaitKind::NextFrame) co_await NextFrame();
        steps = 2;
        endedAtReal = Time::realtimeAsDouble();
    }

    Routine Counter() {
        for (;;) {
            // Counted before the wait, so starting the routine already gives 1.
            ++steps;
            co_await NextFrame();
        }
    }

    Routine StopsItself() {
        steps = 1;
        StopAllRoutines();
        afterStopSelf = true;  // still runs: the stop takes effect at the next wait
        co_await NextFrame();
        steps = 99;
    }

    Routine DeactivatesOwner() {
        steps = 1;
        gameObject->SetActive(false);
        co_await NextFrame();
        steps = 99;
    }
};

struct WaiterFixture : ::testing::Test {
    Harness h;
    // Set while the scene is built in SetUp and owned by its game object, so it must not be used
    // after that object is destroyed.
    Waiter* w = nullptr;
    void SetUp() override {
        h.world().RegisterScene(0, "Test", [this](Scene&) { w = GameObject::Create("w")->AddComponent<Waiter>(); });
        h.LoadNow(0);
    }
};

TEST_F(WaiterFixture, StartRunsAtOnceToTheFirstWait) {
    w->StartRoutine(w->WaitOnce(WaitKind::NextFrame, 0));
    EXPECT_EQ(w->steps, 1);
    h.Frames(1);
    EXPECT_EQ(w->steps, 2);
}

struct WaitCase {
    WaitKind kind;
    float timeScale;
    double expectedRealSeconds;  // negative: never ends
};

std::string WaitCaseLabel(const WaitCase& c) {
    // Indexed by the enum's value, so the order must follow WaitKind. The scale is written in
    // hundredths because a test name cannot hold a dot: 0.1 gives "GameSecondsAtScale10".
    static const char* const kinds[] = {"None", "NextFrame", "EndOfFrame", "GameSeconds", "RealSeconds", "Other"};
    return std::string(kinds[static_cast<int>(c.kind)]) + "AtScale" + std::to_string(static_cast<int>(c.timeScale * 100));
}

std::string WaitCaseName(const ::testing::TestParamInfo<WaitCase>& info) { return WaitCaseLabel(info.param); }
void PrintTo(const WaitCase& c, std::ostream* os) { *os << WaitCaseLabel(c); }

class WaitAtScale : public WaiterFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitAtScale, EndsAfterTheRightAmountOfRealTime) {
    const WaitCase c = GetParam();
    Time::timeScale = c.timeScale;
    w->StartRoutine(w->WaitOnce(c.kind, 1.0f));
    // Longer than the slowest case that ends: one game second at scale 0.1 takes 10 real seconds.
    h.Seconds(12.0);
    if (c.expectedRealSeconds < 0) {
        EXPECT_EQ(w->steps, 1);
        return;
    }
    ASSERT_EQ(w->steps, 2);
    // A wait can end only on a frame, so it may be off by up to one step; the extra hundredth
    // absorbs rounding.
    EXPECT_NEAR(w->endedAtReal, c.expectedRealSeconds, h.fixedStep() * 1.01);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitAtScale,
                         ::testing::Values(WaitCase{WaitKind::GameSeconds, 1.0f, 1.0},
                                           WaitCase{WaitKind::GameSeconds, 0.1f, 10.0},
                                           WaitCase{WaitKind::GameSeconds, 0.0f, -1},
                                           WaitCase{WaitKind::RealSeconds, 1.0f, 1.0},
                                           WaitCase{WaitKind::RealSeconds, 0.1f, 1.0},
                                           WaitCase{WaitKind::RealSeconds, 0.0f, 1.0},
                                           WaitCase{WaitKind::NextFrame, 0.0f, 1.0 / 60.0}),
                         WaitCaseName);

TEST_F(WaiterFixture, StoppingByHandleAndAllEndsRoutinesWhereTheyStand) {
    RoutineHandle a = w->StartRoutine(w->Counter());
    h.Frames(3);
    // One pass at the start and one in each of three frames.
    EXPECT_EQ(w->steps, 4);
    w->StopRoutine(a);
    h.Frames(3);
    EXPECT_EQ(w->steps, 4);
    EXPECT_FALSE(w->IsRoutineRunning(a));

    w->steps = 0;
    w->StartRoutine(w->Counter());
    w->StartRoutine(w->Counter());
    w->StopAllRoutines();
    h.Frames(2);
    // Each of the two counters made its first pass when started, and neither got another.
    EXPECT_EQ(w->steps, 2);
    EXPECT_EQ(h.world().routines().Count(), 0u);
}

TEST_F(WaiterFixture, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    w->StartRoutine(w->Counter());
    w->gameObject->SetActive(false);
    h.Frames(2);
    // Only the pass made at the start; the frames after deactivation added none.
    EXPECT_EQ(w->steps, 1);
    w->gameObject->SetActive(true);
    EXPECT_FALSE(w->StartRoutine(w->Counter()) == RoutineHandle{});
    GameObject::Destroy(w->gameObject);
    // Checked before another frame runs, so destroying the owner has to drop its routines at once.
    EXPECT_EQ(h.world().routines().Count(), 0u);
    h.Frames(2);
}

TEST_F(WaiterFixture, ARoutineStoppedFromInsideEndsAtItsNextWait) {
    w->StartRoutine(w->StopsItself());
    EXPECT_TRUE(w->afterStopSelf);
    h.Frames(2);
    EXPECT_EQ(w->steps, 1);

    w->StartRoutine(w->DeactivatesOwner());
    // Reactivating before the next frame must not revive the routine: the stop made by the
    // deactivation holds.
    w->gameObject->SetActive(true);
    h.Frames(2);
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(h.world().routines().Count(), 0u);
}

TEST_F(WaiterFixture, AnInactiveObjectCannotStartARoutine) {
    w->gameObject->SetActive(false);
    EXPECT_FALSE(w->StartRoutine(w->Counter()));
    // Counter() was called, yet its body never ran: creating a routine runs nothing until
    // StartRoutine accepts it.
    EXPECT_EQ(w->steps, 0);
}

}  // namespace
}  // namespace qv::test
