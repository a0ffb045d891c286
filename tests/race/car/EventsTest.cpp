/*
 * Sends trigger contacts and button events to cars at top speed and checks the boosts, drifts,
 * jumps, wrecks, knock-downs, finishes and power plays that follow. Race brings the cars past
 * their start, then Touch calls OnTriggerEnter directly with a collider of the right name, so no
 * physics is needed; the last test alone steps a physics world and lets real contacts do it. The
 * tests then time each phase in real seconds with SecondsUntil and allow a few frames either way.
 * The race counters, the volume and the error click are shared by all cars of a scene, which
 * matters wherever a test builds more than one.
 */
#include <algorithm>
#include <cmath>

#include "CarFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace qv::test {
namespace {

// A car running at its steady top speed of 250, past its start sequence.
class EventsTest : public CarFixture {
public:
    void Race(std::vector<CarSetup> setups, const std::function<void()>& before = {}) {
        // No ramp to wait for: 3.1 seconds is a tenth of a second past the start, with the car at
        // its top speed.
        for (CarSetup& s : setups) s.instantSpeed = true;
        Build(setups, before);
        h.Seconds(3.1);
    }
    // Makes a new collider on each call, so the same name can be touched again although a taken
    // pick-up is switched off.
    void Touch(size_t carIndex, const std::string& name) { car(carIndex).OnTriggerEnter(*MakeTrigger(name)); }
};

TEST_F(EventsTest, PickUpWithAnEmptyMeterStartsASmallBoost) {
    Race({{}});
    BoxCollider* pickUp = MakeTrigger("BoostPickUp");
    car().OnTriggerEnter(*pickUp);
    EXPECT_FALSE(pickUp->gameObject->activeSelf());
    EXPECT_TRUE(rig().pickUpSound->isPlaying());
    EXPECT_TRUE(car().isBoost());
    EXPECT_EQ(car().boostSpeed(), 30);
    // The boost uses up what the pick-up gave, so nothing is left in the meter for a button press.
    EXPECT_EQ(car().boostAmt, 0);
    EXPECT_TRUE(rig().boostParticles->isPlaying());
    EXPECT_TRUE(rig().wheelBurn->activeSelf());
    EXPECT_EQ(race->boostCount, 1);
    EXPECT_EQ(race->megaBoostCount, 0);
    EXPECT_EQ(volume->profile.get(), boostLook.get());

    // The boost phase is half the boost time: the meter falls from 0.5 and the view widens.
    h.Frames(1);
    EXPECT_NEAR(meter->fillAmount, 0.5f, 0.02f);
    // With the frame above this makes 0.75 seconds, half of the 1.5 second phase: the meter is
    // halfway from 0.5 to 0 and the view halfway from 60 to 70.
    h.Seconds(0.75 - frame);
    EXPECT_NEAR(meter->fillAmount, 0.25f, 0.02f);
    EXPECT_NEAR(rig().cam->fieldOfView, 65, 0.3f);
    const double phaseEnds = SecondsUntil([&] { return !rig().boostParticles->isPlaying(); });
    EXPECT_NEAR(phaseEnds, 0.75, 2 * frame);
    EXPECT_EQ(volume->profile.get(), normalLook.get());
    // The speed is still whole when the boost phase ends; only then does the one second decay
    // begin.
    EXPECT_EQ(car().boostSpeed(), 30);
    // Each frame lerps from what is left, so the decay falls away fast, far below a straight line.
    h.Frames(15);
    EXPECT_GT(car().boostSpeed(), 0);
    // A straight line would still stand at 30 x 0.75 = 22.5 after these 15 frames.
    EXPECT_LT(car().boostSpeed(), 10);
    const double decays = SecondsUntil([&] { return !car().isBoost(); });
    EXPECT_NEAR(decays, 1 - 15 * frame, 2 * frame);
    EXPECT_EQ(car().boostSpeed(), 0);
    EXPECT_FLOAT_EQ(rig().cam->fieldOfView, 60);
    EXPECT_FALSE(rig().wheelBurn->activeSelf());
}

TEST_F(EventsTest, PickUpOnAHalfMeterStartsAMegaBoost) {
    Race({{.boostTime = 2}});
    car().boostAmt = 0.5f;  // as a tutorial trigger leaves it
    Touch(0, "Boost");
    // The half already in the meter makes the difference: 40 instead of 30, and the whole boost
    // time instead of half of it.
    EXPECT_EQ(car().boostSpeed(), 40);
    EXPECT_TRUE(rig().boostParticle2->isPlaying());
    EXPECT_FALSE(rig().boostParticles->isPlaying());
    EXPECT_EQ(race->boostCount, 1);
    EXPECT_EQ(race->megaBoostCount, 1);
    h.Frames(1);
    EXPECT_NEAR(meter->fillAmount, 1, 0.02f);
    const double phase = SecondsUntil([&] { return !rig().boostParticle2->isPlaying(); });
    EXPECT_NEAR(phase, 2, 2 * frame);
    // The decay takes a second here as well; it does not grow with the boost time.
    EXPECT_NEAR(SecondsUntil([&] { return car().boostSpeed() == 0; }), 1, 2 * frame);
}

TEST_F(EventsTest, PickUpDuringAMegaBoostReplacesItWithASmallOne) {
    Race({{.boostTime = 4}});
    car().boostAmt = 0.5f;
    Touch(0, "Boost");
    // One second in, the mega boost has 3 seconds and its decay left, 4 in all. The small one
    // takes 4 / 2 + 1 = 3, so the time measured below tells which of them is running.
    h.Seconds(1);
    Touch(0, "Boost");
    EXPECT_EQ(car().boostSpeed(), 30);
    EXPECT_TRUE(car().isBoost());
    EXPECT_FALSE(rig().boostParticle2->isPlaying());
    EXPECT_EQ(race->boostCount, 2);
    EXPECT_EQ(race->megaBoostCount, 1);
    // The small boost's 2 + 1 seconds, not what was left of the mega boost.
    EXPECT_NEAR(SecondsUntil([&] { return !car().isBoost(); }), 3, 2 * frame);
}

// A pick-up taken while the last pick-up's small boost still runs (its boost phase or its
// decay) fills the meter and starts a mega boost; after the small boost has ended, or after a
// wreck cut it short, the next pick-up is a small boost again.
struct SecondPickUpCase {
    const char* what;
    float boostTime;    // the small boost runs half of it, then a second of decay
    double gapSeconds;  // from the first pick-up to the second
    // The wreck follows the first pick-up at once, so gapSeconds also counts from the wreck.
    bool wreckBetween;
    bool mega;
};

void PrintTo(const SecondPickUpCase& c, std::ostream* os) { *os << c.what; }

// Each row races on a fresh fixture, since a car built for one row is gone by the next.
class SecondPickUp : public EventsTest, public ::testing::WithParamInterface<SecondPickUpCase> {};

TEST_P(SecondPickUp, DuringASmallBoostStartsAMegaBoost) {
    const SecondPickUpCase& row = GetParam();
    Race({{.boostTime = row.boostTime}});
    Touch(0, "Boost");
    if (row.wreckBetween) Touch(0, "ExplosionObstacle");
    // With a boost time of 2 the small boost runs one second and decays for another: 0.5 falls in
    // the first, 1.5 in the second, 2.2 after both. With 6 it would last 3 + 1 = 4 seconds, so at
    // 2.0 only the wreck can have ended it.
    h.Seconds(row.gapSeconds);
    Touch(0, "Boost");
    EXPECT_EQ(car().boostSpeed(), row.mega ? 40 : 30);
    EXPECT_EQ(race->megaBoostCount, row.mega ? 1 : 0);
    EXPECT_EQ(race->boostCount, 2);
    // Empty after either kind of boost: the second pick-up leaves nothing behind.
    EXPECT_EQ(car().boostAmt, 0);
}

// The wreck's car is back at speed after 2 seconds, while its boost would still have run.
INSTANTIATE_TEST_SUITE_P(Rows, SecondPickUp,
                         ::testing::Values(SecondPickUpCase{"InTheBoostPhase", 2, 0.5, false, true},
                                           SecondPickUpCase{"InTheDecay", 2, 1.5, false, true},
                                           SecondPickUpCase{"AfterTheBoost", 2, 2.2, false, false},
                                           SecondPickUpCase{"AfterAWreck", 6, 2.0, true, false}),
                         [](const ::testing::TestParamInfo<SecondPickUpCase>& row) { return std::string(row.param.what); });

TEST_F(EventsTest, BoostButtonWithAHalfMeterStartsASmallBoost) {
    Race({{}});
    car().boostAmt = 0.5f;
    // Goes through the event and not OnClickBoost, so it also covers the car's subscription.
    controls->OnBoostPressed.Raise();
    EXPECT_EQ(car().boostSpeed(), 30);
    EXPECT_EQ(race->boostCount, 1);
    EXPECT_FALSE(errorClick->isPlaying());
}

// Presses that cannot boost: an error click, or silence while standing; nothing else changes.
TEST_F(EventsTest, BoostPressesThatCannotBoost) {
    struct Row {
        const char* what;
        float meter;
        bool boosting;
        bool standing;
        bool errorClick;
    };
    const Row rows[] = {
        {"empty meter", 0, false, false, true},
        {"during a boost", 0.5f, true, false, true},
        {"standing", 0.5f, false, true, false},
    };
    std::vector<CarSetup> setups(std::size(rows));
    Race(setups);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        // One error click serves all cars, so a sound from the row before must be stopped first.
        errorClick->Stop();
        CarController& c = car(i);
        // The first press spends this half meter. It is filled again below, so the second press is
        // refused for the running boost and not for an empty meter.
        if (rows[i].boosting) {
            c.boostAmt = 0.5f;
            c.OnClickBoost();
        }
        if (rows[i].standing) c.currentSpeed = 0;
        c.boostAmt = rows[i].meter;
        // Taken after the row is set up, so the checks see only what the refused press changes.
        const float speed = c.boostSpeed();
        const int count = race->boostCount;
        c.OnClickBoost();
        EXPECT_EQ(errorClick->isPlaying(), rows[i].errorClick);
        EXPECT_EQ(c.boostAmt, rows[i].meter);
        EXPECT_EQ(c.boostSpeed(), speed);
        EXPECT_EQ(race->boostCount, count);
    }
}

TEST_F(EventsTest, OpponentsBoostOnPickUpsButNotOnTheButtonAndAreNotCounted) {
    Race({{.isPlayer = false}});
    // Enough for a boost, so the silence after the button is due to the car being an opponent.
    car().boostAmt = 0.5f;
    controls->OnBoostPressed.Raise();
    EXPECT_EQ(car().boostSpeed(), 0);
    Touch(0, "Boost");
    EXPECT_EQ(car().boostSpeed(), 40);
    EXPECT_EQ(race->boostCount, 0);
    // Still null: neither the opponent's start nor its boost gave the shared volume a look.
    EXPECT_EQ(volume->profile, nullptr);
}

TEST_F(EventsTest, BoostLookNeedsEffectsAndAQualityAboveTwo) {
    Race({{}, {.effectsOn = false}}, [this] { state->qualityLev = 3; });
    // The car without effects goes first, because the volume is shared and the other car's boost
    // look would hide a mistake here.
    Touch(1, "Boost");
    EXPECT_NE(volume->profile.get(), boostLook.get());
    Touch(0, "Boost");
    EXPECT_EQ(volume->profile.get(), boostLook.get());
    // The level is read again at each boost, so dropping to 2 takes the look away at the next
    // pick-up, even in a race begun at 3.
    state->qualityLev = 2;
    Touch(0, "Boost");
    EXPECT_EQ(volume->profile.get(), normalLook.get());
}

// A drift at 250 lasts 1.4667 s in and as long out; the body swings towards the corner.
TEST_F(EventsTest, CornerDriftsSwingTheBodyAndCounterSteer) {
    // The two cars take opposite corners in the same run, so both directions are measured over one
    // wait.
    Race({{}, {}});
    Touch(0, "Right");
    Touch(1, "Left");
    EXPECT_TRUE(rig(0).brakeLight->activeSelf());
    EXPECT_TRUE(rig(0).dragStartSound->isPlaying());
    float bodyMax = 0, wheelMin = 0, bodyMin = 0, turnMin = 0;
    double peakAt = -1;
    // The wait ends when the brake lights go out; on the way the condition is called once a frame
    // and keeps the extremes of each angle.
    const double lightsOff = SecondsUntil([&] {
        bodyMax = std::max(bodyMax, SignedYaw(rig(0).carModel));
        wheelMin = std::min(wheelMin, SignedYaw(rig(0).frontWheel));
        bodyMin = std::min(bodyMin, SignedYaw(rig(1).carModel));
        turnMin = std::min(turnMin, car(0).turnSpeed());
        // Race ended at 3.1 seconds of real time, so this is the time since the corner, kept only
        // for the first frame at the full 40 degrees.
        if (peakAt < 0 && bodyMax >= 40 - 1e-3f) peakAt = Time::realtimeAsDouble() - 3.1;
        return !rig(0).brakeLight->activeSelf();
    });
    EXPECT_NEAR(bodyMax, 40, 1e-3f);
    // The front wheels turn against the body: +40 for the body goes with -40 for the wheels.
    EXPECT_NEAR(wheelMin, -40, 1e-3f);
    EXPECT_NEAR(bodyMin, -40, 1e-3f);
    EXPECT_NEAR(peakAt, 1.4667, 2 * frame);
    EXPECT_NEAR(lightsOff, 2.9333, 2 * frame);
    // handling 30 and a draw of -40..-30: a slowdown of 0 to 10 at the peak.
    EXPECT_LE(turnMin, 0);
    EXPECT_GE(turnMin, -10);
    // The checks for zero come two frames after the lights go out, so that the way back has ended.
    h.Frames(2);
    EXPECT_EQ(car(0).turnSpeed(), 0);
    EXPECT_NEAR(SignedYaw(rig(0).carModel), 0, 1e-3f);
    EXPECT_NEAR(SignedYaw(rig(1).frontWheel), 0, 1e-3f);
}

TEST_F(EventsTest, RampJumpLandsWithABoostAfterOneSecond) {
    Race({{.boostTime = 2}, {.isPlayer = false}});
    Touch(0, "StraightRamp");
    // The second car is an opponent: it jumps as well, but the ramp count below stays at 1.
    Touch(1, "LeftRamp");
    EXPECT_TRUE(rig(0).anim->IsTriggerSet("flatspin"));
    EXPECT_TRUE(rig(1).anim->IsTriggerSet("leftspin"));
    EXPECT_TRUE(rig(0).jumpSound->isPlaying());
    EXPECT_EQ(race->rampJumpCount, 1);
    const double landed = SecondsUntil([&] { return car(0).boostSpeed() > 0; });
    EXPECT_NEAR(landed, 1, 2 * frame);
    EXPECT_EQ(car(0).boostSpeed(), 30);
    EXPECT_TRUE(rig(0).roadSmashSound->isPlaying());
    EXPECT_TRUE(rig(0).wheelBurn->activeSelf());
    // A landing boost has the speed of a small one but runs the whole boost time, 2 seconds and
    // not 1.
    const double boosted = SecondsUntil([&] { return !rig(0).boostParticles->isPlaying(); });
    EXPECT_NEAR(boosted, 2, 2 * frame);
    EXPECT_NEAR(rig(0).cam->fieldOfView, 70, 0.01f);
    // The result is not needed; this only waits out the decay, which ends when the wheel burn goes
    // off.
    SecondsUntil([&] { return !rig(0).wheelBurn->activeSelf(); });
    EXPECT_LT(car(0).boostSpeed(), 0.01f);
    EXPECT_FLOAT_EQ(rig(0).cam->fieldOfView, 60);
    EXPECT_FALSE(car(0).isBoost());
    // Landing boosts stay out of the pick-up and button count.
    EXPECT_EQ(race->boostCount, 0);
}

TEST_F(EventsTest, RampTakeOffEndsARunningBoost) {
    Race({{}});
    Touch(0, "Boost");
    // No frame runs between the two touches and the checks, so the take-off itself has to clear
    // the boost.
    Touch(0, "RightRamp");
    EXPECT_FALSE(car().isBoost());
    EXPECT_EQ(car().boostSpeed(), 0);
    EXPECT_TRUE(rig().anim->IsTriggerSet("rightspin"));
}

TEST_F(EventsTest, RoadImpactPlaysItsEffects) {
    Race({{}});
    Touch(0, "RoadImpact");
    EXPECT_TRUE(rig().roadSmashSound->isPlaying());
    EXPECT_EQ(car().currentSpeed, 250);
}

// Wrecked: 1.2 s standing, 10 units further on at full speed, three blinks, then touchable again.
TEST_F(EventsTest, WreckStandsThenRespawnsAheadAndBlinks) {
    Race({{}});
    // A drift, slow motion and a half full meter are set up first, so that the wreck has something
    // of each to cancel.
    Touch(0, "Right");
    Time::timeScale = 0.5f;
    car().boostAmt = 0.5f;
    Touch(0, "ExplosionObstacle");
    h.Frames(1);
    EXPECT_FALSE(rig().carCollider->enabled());
    EXPECT_EQ(car().currentSpeed, 0);
    EXPECT_EQ(car().turnSpeed(), 0);
    EXPECT_EQ(car().boostAmt, 0);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(rig().mainBody->activeSelf());
    EXPECT_TRUE(rig().explodeBody->activeSelf());
    EXPECT_TRUE(rig().explosion->activeSelf());
    EXPECT_EQ(race->wreckCount, 1);

    h.Frames(1);
    // The wrecked car stands, so this distance can change only through the respawn.
    const float standing = rig().follower->distanceTravelled;
    // Half of the 10 unit jump is a threshold that a standing car cannot reach by rounding and the
    // respawn clearly passes.
    const double jumped = SecondsUntil([&] { return rig().follower->distanceTravelled > standing + 5; });
    EXPECT_NEAR(jumped, 1.2, 2 * frame);
    EXPECT_NEAR(rig().follower->distanceTravelled, standing + 10, 0.01f);
    EXPECT_NEAR(SignedYaw(rig().carModel), 0, 1e-3f);

    int blinksOff = 0;
    bool wasOn = true;
    h.Frames(1);
    EXPECT_EQ(car().currentSpeed, 250);
    EXPECT_FALSE(rig().explodeBody->activeSelf());
    const double touchable = SecondsUntil([&] {
        const bool on = rig().mainBody->activeSelf();
        // Counts only the change from shown to hidden, so a blink that stays off for several
        // frames is one blink.
        if (wasOn && !on) ++blinksOff;
        wasOn = on;
        return rig().carCollider->enabled();
    });
    EXPECT_EQ(blinksOff, 3);
    EXPECT_TRUE(rig().mainBody->activeSelf());
    // The first terms cancel out: this asks for about 0.6 seconds from full speed to touchable,
    // 0.2 for each of the three blinks.
    EXPECT_NEAR(1.2 + 2 * frame + touchable, 1.8 + 2 * frame, 3 * frame);
    EXPECT_EQ(car().turnSpeed(), 0);  // the drift was stopped and not resumed
}

struct KnockRow {
    const char* what;
    // "This" is the car that receives the contact and may be wrecked, "other" the one whose model
    // centre touched it.
    bool thisIsPlayer, otherIsPlayer;
    float thisSpeed, otherSpeed;
    bool wrecked;
    int knockdowns;
};

void PrintTo(const KnockRow& row, std::ostream* os) { *os << row.what; }

class KnockDownTest : public EventsTest, public ::testing::WithParamInterface<KnockRow> {};

TEST_P(KnockDownTest, OnlyThePlayerOrAFasterOpponentKnocksACarDown) {
    const KnockRow row = GetParam();
    Race({{.isPlayer = row.thisIsPlayer}, {.isPlayer = row.otherIsPlayer}});
    car(0).currentSpeed = row.thisSpeed;
    car(1).currentSpeed = row.otherSpeed;
    // Lets the cars run a frame with the speeds set by hand before they meet.
    h.Frames(1);
    car(0).OnTriggerEnter(*rig(1).modelCenter);
    h.Frames(1);
    EXPECT_EQ(!rig(0).carCollider->enabled(), row.wrecked);
    EXPECT_EQ(race->knockdownCount, row.knockdowns);
}

// The player wrecks an opponent at any speed, even 100 against 250, and only that counts as a
// knock-down. Between opponents the other car must be strictly faster, so a tie at 250 wrecks
// nobody. A player's car is not knocked down even by a faster opponent.
INSTANTIATE_TEST_SUITE_P(Cases, KnockDownTest,
                         ::testing::Values(KnockRow{"player rams opponent", false, true, 250, 200, true, 1},
                                           KnockRow{"slower player rams opponent", false, true, 250, 100, true, 1},
                                           KnockRow{"opponent rams player", true, false, 100, 250, false, 0},
                                           KnockRow{"faster opponent", false, false, 200, 250, true, 0},
                                           KnockRow{"slower opponent", false, false, 250, 200, false, 0},
                                           KnockRow{"level opponents", false, false, 250, 250, false, 0}));

TEST_F(EventsTest, KnockDownStartsTheRammersCrashCamera) {
    Race({{.isPlayer = false}, {.isPlayer = true}});
    car(0).OnTriggerEnter(*rig(1).modelCenter);
    // Checked without running a frame: the slow motion starts inside the contact call. TearDown
    // sets the scale back to 1.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_TRUE(cinematicGo->activeSelf());
}

// Finish line: a player's car plays the finish; in split screen every car marks itself the last across.
TEST_F(EventsTest, FinishLine) {
    struct Row {
        bool splitScreen;
        bool isPlayer;
        int seat;
        bool finishes;
        int finishCar;
    };
    // ssFinishCar is set to 7 before each row, a number no row has as its seat, so a 7 afterwards
    // means it was not written. In split screen it takes the car's seat, which is 0 for the
    // opponent. The rows that finish come last, because nothing in the loop resets
    // race->finishing().
    const Row rows[] = {{false, false, 0, false, 7}, {true, false, 0, false, 0}, {true, true, 2, true, 2},
                        {false, true, 0, true, 7}};
    Race(std::vector<CarSetup>(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(i);
        race->ssFinishCar = 7;
        state->splitScreenPlay = row.splitScreen;
        // A finish leaves the scale at 0.1, which would spoil the next row's check.
        Time::timeScale = 1;
        car(i).isPlayer = row.isPlayer;
        car(i).splitScreenPlayerNum = row.seat;
        Touch(i, "Finish");
        EXPECT_EQ(race->ssFinishCar, row.finishCar);
        EXPECT_EQ(race->finishing(), row.finishes);
        EXPECT_EQ(rig(i).boostSound->isPlaying(), row.finishes);
        EXPECT_EQ(Time::timeScale, row.finishes ? 0.1f : 1.0f);
    }
}

// Power play goes through unless the player leads; in the tutorial it always goes through.
struct PowerRow {
    const char* what;
    bool splitScreen;
    int seat;
    int place;
    // Places by seat, seat 1 first. Split screen reads these and one player reads `place`; rows
    // such as "leading" give the two opposite answers, so reading the wrong one fails.
    std::array<int, 2> ssPlaces;
    bool tutorial;
    bool standing;
    bool explodes, errorClick;
};

void PrintTo(const PowerRow& row, std::ostream* os) { *os << row.what; }

class PowerPlayTest : public EventsTest, public ::testing::WithParamInterface<PowerRow> {};

// At namespace scope so that the capture-free hooks can reach it. Two tests use it, and each sets
// it to 0 first.
int tutorialClicks = 0;

TEST_P(PowerPlayTest, ExplodesTheTrucksUnlessThePlayerLeads) {
    const PowerRow row = GetParam();
    Race({{.splitScreenPlayerNum = row.seat}}, [this, row] { state->splitScreenPlay = row.splitScreen; });
    race->playerPlace = row.place;
    race->ssPlayerPos = row.ssPlaces;
    tutorialClicks = 0;
    if (row.tutorial) TutorialHook::clickPerformed = [] { ++tutorialClicks; };
    if (row.standing) car().currentSpeed = 0;
    // In split screen seat 2 hears only its own event, so the plain one would not reach it.
    if (row.seat == 2) {
        controls->OnPowerplay2Pressed.Raise();
    } else {
        controls->OnPowerplayPressed.Raise();
    }
    EXPECT_EQ(truck->explode, row.explodes);
    EXPECT_EQ(errorClick->isPlaying(), row.errorClick);
    // A press while standing is dropped before the tutorial hears of it, so it counts neither as a
    // click nor as an error.
    EXPECT_EQ(tutorialClicks, row.tutorial && !row.standing ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerPlayTest,
    ::testing::Values(PowerRow{"behind", false, 0, 2, {1, 2}, false, false, true, false},
                      PowerRow{"leading", false, 0, 1, {2, 1}, false, false, false, true},
                      PowerRow{"leading in the tutorial", false, 0, 1, {1, 2}, true, false, true, false},
                      PowerRow{"standing", false, 0, 2, {1, 2}, true, true, false, false},
                      PowerRow{"split screen, player 2 leads", true, 2, 2, {2, 1}, false, false, false, true},
                      PowerRow{"split screen, player 1 behind", true, 1, 1, {2, 1}, false, false, true, false}));

TEST_F(EventsTest, OpponentsIgnoreThePowerPlayButton) {
    Race({{.isPlayer = false}});
    // Third place would be enough for a player, so only being an opponent holds the truck back.
    race->playerPlace = 3;
    controls->OnPowerplayPressed.Raise();
    EXPECT_FALSE(truck->explode);
}

TEST_F(EventsTest, TutorialHearsEveryBoostPress) {
    Race({{}});
    tutorialClicks = 0;
    TutorialHook::clickPerformed = [] { ++tutorialClicks; };
    car().boostAmt = 0.5f;
    car().OnClickBoost();
    car().OnClickBoost();  // refused: a boost is running
    // A press counts only if it starts a boost: two presses, one click.
    EXPECT_EQ(tutorialClicks, 1);
}

// Pick-ups and rams reached through trigger contacts as the cars run down the track.
TEST_F(EventsTest, TrackTriggersReachTheCarThroughContacts) {
    PhysicsWorld physics;
    // Hooked in before Race, so contacts are looked for from the first frame on.
    h.loop().AddHook(FrameHook::TriggerContacts, [&] { physics.Step(); });
    // The opponent starts 60 units ahead at 100 / 5 = 20 units a second. The player gains at least
    // 50 - 20 = 30 a second, so it catches up within the 5 second limits used below.
    Race({{}, {.isPlayer = false, .startDistance = 60, .maxSpeed = 100}});
    BoxCollider* pickUp = MakeTrigger("BoostPickUp");
    // The track runs along z, so this is 40 units from its start. The player has covered only
    // about 5 by now and still has to drive into it.
    pickUp->transform()->localPosition = {0, 0.5f, 40};
    pickUp->size = {16, 2, 1};
    const double boosted = SecondsUntil([&] { return car(0).isBoost(); }, 5);
    EXPECT_GT(boosted, 0);
    EXPECT_FALSE(pickUp->gameObject->activeSelf());
    EXPECT_EQ(race->boostCount, 1);
    // SecondsUntil gives -1 when the limit passes, so a value above 0 means that the ram did
    // happen, and not at once.
    EXPECT_GT(SecondsUntil([&] { return !rig(1).carCollider->enabled(); }, 5), 0);
    EXPECT_EQ(race->knockdownCount, 1);
    // Ramming must not wreck the player, although both cars have trigger boxes that meet.
    EXPECT_TRUE(rig(0).carCollider->enabled());
}

}  // namespace
}  // namespace qv::test
