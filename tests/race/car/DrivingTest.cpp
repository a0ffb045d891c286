/*
 * Drives cars through the start sequence, the launch, steering and deactivation, and checks speed,
 * lane, camera, readout and sounds as the frames go by. Most waits rest on one timeline: three
 * seconds of start, then either a ramp or, with instantSpeed, the top speed at once, so 3.1
 * seconds is just past the start. The first tests call the car or set its speed directly,
 * SteeringTest sends an injected mouse through the touch field, and SubscriptionTest counts the
 * listeners on the control events. Where a table of rows shares one scene, each row usually has a
 * car of its own.
 */
#include <cmath>
#include <set>
#include <string>

#include "CarFixture.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace qv::test {
namespace {

// The furthest a car can get from the middle of the road on either side. It repeats the car's own
// limit, so the two must change together.
constexpr float limit = 8.8f;

using DrivingTest = CarFixture;

// Lateral moves from a starting lane, one car per row, each moved once by Move(speed).
TEST_F(DrivingTest, MoveClampsAtTheRoadEdgesAndScrapesThere) {
    struct Row {
        float lane;
        float speed;  // lateral units per second
        bool invert;
        float expected;
        bool scrapes;
        bool leftSparks, rightSparks;
    };
    // One Move covers one frame, speed / 60 units: 60 gives 1. From 8.5 that would be 9.5, which
    // is held at 8.8 and scrapes. A car already at the limit scrapes even with speed 0, and one
    // unit back to 7.8 clears it. Inversion flips the direction, so -60 from 8.5 runs into the
    // right edge.
    const Row rows[] = {
        {0, 60, false, 1.0f, false, false, false},
        {0, 60, true, -1.0f, false, false, false},
        {8.5f, 60, false, limit, true, false, true},
        {-8.5f, -60, false, -limit, true, true, false},
        {8.5f, -60, true, limit, true, false, true},
        {limit, 0, false, limit, true, false, true},
        {limit, -60, false, limit - 1, false, false, false},
    };
    std::vector<CarSetup> setups;
    for (const Row& row : rows) setups.push_back({.laneX = row.lane});
    Build(setups);
    // Move scales by the frame time, so a frame is run first to have one.
    h.Frames(1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(i);
        car(i).invertControls = row.invert;
        car(i).Move(row.speed);
        EXPECT_NEAR(car(i).carX(), row.expected, 1e-4f);
        EXPECT_FLOAT_EQ(rig(i).container->localPosition.x, car(i).carX());
        // The slowdown is drawn at random between -12 and -10, so only its range can be checked;
        // away from the edge it is exactly 0.
        if (row.scrapes) {
            EXPECT_GE(car(i).extremeHitsSpeed(), -12.0f);
            EXPECT_LE(car(i).extremeHitsSpeed(), -10.0f);
        } else {
            EXPECT_EQ(car(i).extremeHitsSpeed(), 0.0f);
        }
        EXPECT_EQ(rig(i).leftSparks->activeSelf(), row.leftSparks);
        EXPECT_EQ(rig(i).rightSparks->activeSelf(), row.rightSparks);
    }
}

TEST_F(DrivingTest, ScrapeSlowsTheCarAndIsDrawnAgainOnEveryMove) {
    Build({{.laneX = limit, .instantSpeed = true}});
    h.Seconds(3.1);
    // Random draws may repeat, so the ten moves need only give more than five different values.
    std::set<float> draws;
    for (int i = 0; i < 10; ++i) {
        car().Move(0);
        draws.insert(car().extremeHitsSpeed());
    }
    EXPECT_GT(draws.size(), 5u);
    h.Frames(1);
    // The last draw slows the follower: with -11 it runs at (250 - 11) / 5 = 47.8 instead of 50.
    // This car has no steering control, so no later Move replaces the draw during the frame.
    EXPECT_NEAR(rig().follower->speed, (250 + car().extremeHitsSpeed()) / 5, 1e-4f);
}

// Launch ramps: the base speed reaches the top acceleration x top / 100 seconds after the launch.
TEST_F(DrivingTest, LaunchRampsTheBaseSpeedToTheTop) {
    struct Row {
        float acceleration, maxSpeed, rampSeconds;
    };
    // By the formula: 4 x 250 / 100 = 10 seconds, 2 x 150 / 100 = 3 and 0.4 x 250 / 100 = 1.
    const Row rows[] = {{4, 250, 10}, {2, 150, 3}, {0.4f, 250, 1}};
    std::vector<CarSetup> setups;
    for (const Row& row : rows) setups.push_back({.maxSpeed = row.maxSpeed, .acceleration = row.acceleration});
    Build(setups);
    // The very end of the wait: control is given and the start sound runs, but the ramp has not
    // added any speed yet.
    h.Seconds(3);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_TRUE(car(i).canControl());
        EXPECT_EQ(car(i).currentSpeed, 0);
        EXPECT_TRUE(rig(i).dragStartSound->isPlaying());
        EXPECT_TRUE(rig(i).brakeLight->activeSelf());
    }
    std::vector<double> reached(std::size(rows), -1);
    // The longest ramp ends at 3 + 10 = 13 seconds, so 15 leaves room for a late one to show up as
    // a wrong time.
    while (Time::realtimeAsDouble() < 15) {
        h.Frames(1);
        for (size_t i = 0; i < std::size(rows); ++i) {
            EXPECT_LE(car(i).currentSpeed, rows[i].maxSpeed);
            // Keeps the first frame at the top only. The comparison is exact, so the ramp must
            // land on the top speed and not just come near it; a car that never does keeps -1 and
            // fails below.
            if (reached[i] < 0 && car(i).currentSpeed == rows[i].maxSpeed) reached[i] = Time::realtimeAsDouble() - 3;
        }
    }
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_NEAR(reached[i], rows[i].rampSeconds, 2 * frame) << i;
}

TEST_F(DrivingTest, CarsWithoutAccelerationNeverMove) {
    // For these values the ramp formula gives 0 and -5 seconds. Neither may count as an instant
    // launch, so both cars must still stand five seconds after the wait.
    Build({{.acceleration = 0}, {.acceleration = -2}});
    h.Frames(1);  // the follower's first step, before the car has set its speed
    const float start = rig(0).follower->distanceTravelled;
    h.Seconds(8);
    EXPECT_EQ(car(0).currentSpeed, 0);
    EXPECT_EQ(car(1).currentSpeed, 0);
    EXPECT_EQ(rig(0).follower->distanceTravelled, start);
}

TEST_F(DrivingTest, StartSequenceWaitsThreeSecondsAndShowsTheControlsThreeLater) {
    Build({{.acceleration = 1}});
    // The start picks one of two camera moves, so either number is right.
    const int startCam = rig().anim->GetInteger("startcam");
    EXPECT_TRUE(startCam == 1 || startCam == 2) << startCam;
    EXPECT_FALSE(rig().explosion->activeSelf());
    EXPECT_FALSE(rig().triggerSprite->activeSelf());
    EXPECT_FALSE(rig().wheelBurn->activeSelf());
    EXPECT_FLOAT_EQ(meter->fillAmount, 0);
    // Stopping one frame short of 180 pins the change to a single frame: too early fails the first
    // check, too late the second. The next 180 frames do the same for the controls.
    h.Frames(179);
    EXPECT_FALSE(car().canControl());
    h.Frames(1);
    EXPECT_TRUE(car().canControl());
    EXPECT_EQ(volume->profile.get(), normalLook.get());
    h.Frames(179);
    EXPECT_FALSE(controlsGo->activeSelf());
    h.Frames(1);
    EXPECT_TRUE(controlsGo->activeSelf());
}

TEST_F(DrivingTest, InstantSpeedCarTakesTheTopAtOnceAndNeverSteers) {
    Build({{.instantSpeed = true}});
    h.Frames(179);
    EXPECT_EQ(car().currentSpeed, 0);
    h.Frames(1);
    EXPECT_EQ(car().currentSpeed, 250);
    // Without control the car must ignore the pressed touch field below, although it is at full
    // speed.
    EXPECT_FALSE(car().canControl());
    EXPECT_FALSE(rig().dragStartSound->isPlaying());
    touch->OnPointerDown(-1, {0, 0});
    touch->TouchDist = {5, 0};
    h.Frames(10);
    EXPECT_EQ(car().carX(), 0);
}

TEST_F(DrivingTest, FollowerRunsAtAFifthOfTheSpeed) {
    Build({{.maxSpeed = 200, .instantSpeed = true}});
    h.Seconds(3.5);
    EXPECT_FLOAT_EQ(rig().follower->speed, 40);
    const float before = rig().follower->distanceTravelled;
    h.Seconds(1);
    // 200 / 5 = 40 units in a second. The tolerance is about one frame of travel, 40 / 60 = 0.67.
    EXPECT_NEAR(rig().follower->distanceTravelled - before, 40, 0.7f);
}

// At a steady top speed the readout trembles by 0 to 2 while the car's true speed stays.
TEST_F(DrivingTest, ReadoutFlickersBelowTheTopSpeedButTheCarDoesNot) {
    Build({{.instantSpeed = true}});
    h.Seconds(3.1);
    // Collects every text shown in 120 frames, so the comparison fails on a missing value as well
    // as on an extra one.
    std::set<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        h.Frames(1);
        shown.insert(speedText->text);
        EXPECT_FLOAT_EQ(rig().follower->speed, 50);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"248 KPH", "249 KPH", "250 KPH"}));
    // Just under the top the readout does not tremble, and it rounds: 249.6 shows as 250, not 249.
    car().currentSpeed = 249.6f;
    h.Frames(1);
    EXPECT_EQ(speedText->text, "250 KPH");
}

TEST_F(DrivingTest, EnginePitchFollowsSpeedAndTimeScaleForEveryCar) {
    struct Row {
        float timeScale;
        float speed;
        float pitch;
    };
    // Pitch is timeScale x (speed / 450 + 0.1): at 250 that is 0.656, and 0.066 in slow motion.
    const Row rows[] = {
        {1, 0, 0.1f},
        {0.1f, 0, 0.01f},
        {1, 250, 250.0f / 450 + 0.1f},
        {0.1f, 250, 0.1f * (250.0f / 450 + 0.1f)},
    };
    Build({{.isPlayer = true}, {.isPlayer = false}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pitch);
        // Set by hand during the start wait. The four frames of this test stay far inside those
        // three seconds, so no launch overwrites the speed.
        for (size_t i = 0; i < 2; ++i) car(i).currentSpeed = row.speed;
        Time::timeScale = row.timeScale;
        h.Frames(1);
        for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(rig(i).engineSound->pitch, row.pitch, 1e-5f);
    }
}

TEST_F(DrivingTest, WheelsSpinAndTheChaseCameraPullsBackWithSpeed) {
    Build({{.maxSpeed = 210, .instantSpeed = true}});
    h.Frames(1);
    // At rest the camera already stands half a unit closer than the -5 the fixture gave it.
    EXPECT_FLOAT_EQ(car().camZ(), -4.5f);
    EXPECT_FLOAT_EQ(rig().cam->transform()->localPosition.z, -4.5f);
    EXPECT_FALSE(rig().speedParticles->isPlaying());
    h.Seconds(3.1);
    car().currentSpeed = 125;  // 125 x 30 would be 3750 degrees a second: held at 1000
    h.Frames(1);
    // It moves back by speed / 250, so 125 gives -5.
    EXPECT_FLOAT_EQ(car().camZ(), -4.5f - 125.0f / 250);
    EXPECT_FLOAT_EQ(rig().cam->transform()->localPosition.y, 2);
    EXPECT_TRUE(rig().speedParticles->isPlaying());
    const glm::quat before = rig().wheel->localRotation;
    h.Frames(1);
    // The angle between two successive rotations. At the cap a frame turns 1000 / 60 = 16.7
    // degrees, while 3750 a second would turn 62.5, so the two are easy to tell apart.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * rig().wheel->localRotation));
    EXPECT_NEAR(turned, 1000 * frame, 0.05f);
}

TEST_F(DrivingTest, OpponentsLeaveTheReadoutSpeedLinesAndCameraAlone) {
    Build({{.isPlayer = false, .instantSpeed = true}});
    h.Seconds(4);
    // Proves that the opponent is really driving, so the untouched readout and camera below are
    // not just those of a standing car.
    EXPECT_GT(rig().follower->distanceTravelled, 0);
    EXPECT_EQ(speedText->text, "");
    EXPECT_FALSE(rig().speedParticles->isPlaying());
    EXPECT_FLOAT_EQ(rig().cam->transform()->localPosition.z, -5);
}

// A driving fixture with input: the touch field reads the mouse of an injected input system.
class SteeringTest : public CarFixture {
public:
    InputSystem input;
    void SetUp() override {
        // Runs in each frame's platform event step, so that moves injected between frames reach
        // the touch field.
        h.loop().AddHook(FrameHook::PlatformEvents, [this] { input.BeginFrame(); });
    }
    // Launches a player car over one second and lets it reach its top speed.
    void Launch(std::vector<CarSetup> setups, const std::function<void()>& before = {}) {
        // 0.4 x 250 / 100 is a ramp of one second, so 4.1 seconds is past the launch. instantSpeed
        // would be quicker but leaves the car without steering.
        for (CarSetup& s : setups) s.acceleration = 0.4f;
        Build(setups, before);
        h.Seconds(4.1);
    }
    void DragRightFrames(int frames) {
        glm::vec2 p{100, 100};
        input.InjectMouseMove(p);
        // The mouse settles at its starting point before the press, so the drag counts only the 3
        // pixels of each later frame and not the jump to 100.
        h.Frames(1);
        touch->OnPointerDown(-1, p);
        for (int i = 0; i < frames; ++i) {
            p.x += 3;
            input.InjectMouseMove(p);
            h.Frames(1);
        }
    }
};

TEST_F(SteeringTest, DraggingMovesAtFifteenUnitsASecondAtTopSpeed) {
    Launch({{}});
    // 30 frames are half a second and 7.5 units, short of the 8.8 limit, so the clamp cannot hide
    // a wrong speed.
    DragRightFrames(30);
    // The readout's flicker also reaches the steering, by up to 2 of 250.
    EXPECT_NEAR(car().carX(), 15 * 0.5f, 0.1f);
}

TEST_F(SteeringTest, InvertedControlsMoveTheOtherWay) {
    Launch({{}});
    car().invertControls = true;
    DragRightFrames(30);
    EXPECT_NEAR(car().carX(), -15 * 0.5f, 0.1f);
}

TEST_F(SteeringTest, AFingerHeldStillAtTheEdgeKeepsScrapingUntilItLifts) {
    Launch({{.laneX = limit}});
    DragRightFrames(1);
    EXPECT_FLOAT_EQ(car().carX(), limit);
    std::set<float> heldDraws;
    for (int i = 0; i < 5; ++i) {
        h.Frames(1);
        EXPECT_EQ(touch->TouchDist.x, 0);
        heldDraws.insert(car().extremeHitsSpeed());
    }
    // The pointer has not moved, so fresh draws show that the car keeps calling Move with nothing
    // but the press held.
    EXPECT_GT(heldDraws.size(), 1u);
    // After the lift nothing calls Move again, so the last draw and the sparks stay as they were
    // instead of being cleared.
    touch->OnPointerUp();
    const float last = car().extremeHitsSpeed();
    h.Frames(5);
    EXPECT_EQ(car().extremeHitsSpeed(), last);
    EXPECT_TRUE(rig().rightSparks->activeSelf());
}

TEST_F(SteeringTest, SplitScreenCarsSteerWithTheirOwnVectors) {
    Launch({{.laneX = 0, .splitScreenPlayerNum = 1}, {.laneX = limit, .splitScreenPlayerNum = 2}},
           [this] { state->splitScreenPlay = true; });
    touch->OnPointerDown(-1, {0, 0});
    touch->TouchDist = {5, 0};  // not read in split screen
    controls->moveContex.x = 0.1f;  // x accSensitivity 4 = 0.4 of full input
    controls->moveContex2.x = 1;
    h.Frames(1);
    // Seat 2 is pushed against the right edge by its own vector and scrapes within one frame,
    // while seat 1 is still near the middle.
    const float scrape = car(1).extremeHitsSpeed();
    EXPECT_LE(scrape, -10);
    controls->moveContex2.x = 0;
    h.Frames(29);
    // 1 + 29 frames are half a second at 0.4 of 15 units a second, so 3 units. Car 1 had a zero
    // vector for 29 of them and was not moved, so its draw is unchanged.
    EXPECT_NEAR(car(0).carX(), 0.4f * 15 * 0.5f, 0.05f);
    EXPECT_EQ(car(1).extremeHitsSpeed(), scrape);
}

// Which input events each car hears, and that it stops hearing them when deactivated.
struct SeatRow {
    bool splitScreen;
    int seat;
    // Expected listener counts on the plain events and on those with a 2 in their names.
    size_t plain, second;
};

// GoogleTest finds this function by its name and uses it to print the parameter.
void PrintTo(const SeatRow& row, std::ostream* os) {
    *os << (row.splitScreen ? "split screen, seat " : "one player, seat ") << row.seat;
}

class SubscriptionTest : public CarFixture, public ::testing::WithParamInterface<SeatRow> {};

TEST_P(SubscriptionTest, CarsHearTheEventsOfTheirSeat) {
    const SeatRow row = GetParam();
    Build({{.isPlayer = row.seat != 0, .splitScreenPlayerNum = row.seat}},
          [this, row] { state->splitScreenPlay = row.splitScreen; });
    EXPECT_EQ(controls->OnSpinPressed.Count(), row.plain);
    EXPECT_EQ(controls->OnBoostPressed.Count(), row.plain);
    EXPECT_EQ(controls->OnPowerplayPressed.Count(), row.plain);
    EXPECT_EQ(controls->OnSpin2Pressed.Count(), row.second);
    EXPECT_EQ(controls->OnBoost2Pressed.Count(), row.second);
    EXPECT_EQ(controls->OnPowerplay2Pressed.Count(), row.second);
    // Both sets must be empty afterwards, or an event would call into a car that is switched off.
    rig().root->SetActive(false);
    EXPECT_EQ(controls->OnBoostPressed.Count() + controls->OnBoost2Pressed.Count(), 0u);
    EXPECT_EQ(controls->OnPowerplayPressed.Count() + controls->OnSpin2Pressed.Count(), 0u);
}

// With one player the seat does not matter, and even a car that is not a player's listens to the
// plain events. In split screen seat 1 gets the plain set, seat 2 the second set, and seat 0
// neither.
INSTANTIATE_TEST_SUITE_P(Seats, SubscriptionTest,
                         ::testing::Values(SeatRow{false, 0, 1, 0}, SeatRow{false, 2, 1, 0}, SeatRow{true, 1, 1, 0},
                                           SeatRow{true, 2, 0, 1}, SeatRow{true, 0, 0, 0}));

TEST_F(DrivingTest, DeactivationPutsTheNormalLookBackAndStopsTheRoutines) {
    Build({{.acceleration = 1}});
    // Half a second into a ramp of 1 x 250 / 100 = 2.5 seconds, so the speed is partway and a ramp
    // that went on would show.
    h.Seconds(3.5);
    volume->profile = boostLook;
    const float speed = car().currentSpeed;
    rig().root->SetActive(false);
    EXPECT_EQ(volume->profile.get(), normalLook.get());
    rig().root->SetActive(true);
    h.Seconds(1);
    EXPECT_EQ(car().currentSpeed, speed);  // the launch ended where it stood; a new start is waiting
}

TEST(FixedTouchFieldTest, ReportsThePressingPointersMovement) {
    Harness h;
    InputSystem input;
    h.loop().AddHook(FrameHook::PlatformEvents, [&] { input.BeginFrame(); });
    FixedTouchField* field = nullptr;
    h.world().RegisterScene(0, "Touch", [&](Scene&) {
        field = GameObject::Create("Field")->AddComponent<FixedTouchField>();
    });
    h.LoadNow(0);
    input.InjectMouseMove({100, 50});
    h.Frames(1);
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));

    field->OnPointerDown(-1, {100, 50});
    input.InjectMouseMove({103, 48});
    h.Frames(1);
    EXPECT_EQ(field->TouchDist, glm::vec2(3, -2));
    // No new movement in this frame: the distance belongs to one frame and must not stay at the
    // last value.
    h.Frames(1);
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));

    // A touch at the pointer's index of the touch list wins over the mouse.
    input.InjectTouch(0, TouchPhase::Began, {300, 300});
    // This frame puts the touch in the list before it is pressed, so the next one measures from
    // 300 to 310.
    h.Frames(1);
    field->OnPointerDown(0, {300, 300});
    input.InjectTouch(0, TouchPhase::Moved, {310, 300});
    h.Frames(1);
    EXPECT_EQ(field->TouchDist, glm::vec2(10, 0));

    field->OnPointerUp();
    // The touch goes on moving after the release, and the field must report nothing of it.
    input.InjectTouch(0, TouchPhase::Moved, {330, 300});
    h.Frames(1);
    EXPECT_EQ(field->TouchDist, glm::vec2(0, 0));
    EXPECT_FALSE(field->Pressed);
}

}  // namespace
}  // namespace qv::test
