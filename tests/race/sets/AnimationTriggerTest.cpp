/*
 * Checks what happens when a car enters a set piece's trigger: the still form gives way to the
 * animated ones, and, where the settings allow it, time slows while the overlay, low pitch, shake
 * and camera move run. BuildTrack assembles the scene and applies a test's settings before loading
 * completes; Enter then calls the trigger's handler directly, and RunUntil steps frames to chosen
 * moments. Time::timeScale is shared by the whole program, so tests tell real time from game time,
 * and the base TearDown puts the scale back to 1. The last test goes through the physics world
 * instead of Enter.
 */
#include <glm/geometric.hpp>

#include "RaceSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/CarController.h"
#include "race/flow/CameraShake.h"
#include "race/sets/AnimationTrigger.h"

namespace qv::test {
namespace {

// Away from the origin, so that a camera put back to its rest position is told apart from one
// reset to zero.
constexpr glm::vec3 camRest{0, 2, -5};

// One set piece on a track: the trigger with its still and animated forms, two sounds whose
// pitch it drops, the race's overlays and camera shake, and the player's car with its camera rig.
class AnimationTriggerTest : public RaceSceneFixture {
   public:
    AnimationTrigger* trigger = nullptr;
    GameObject* initial = nullptr;
    GameObject* anim = nullptr;
    GameObject* anim2 = nullptr;
    AudioSource* engine = nullptr;
    AudioSource* crowd = nullptr;
    AudioSource* slowMoSound = nullptr;
    GameObject* cinematicGo = nullptr;
    GameObject* controlsGo = nullptr;
    Transform* shakenCam = nullptr;
    CarController* car = nullptr;
    BoxCollider* carBody = nullptr;

    // `settings` changes the trigger and the record before anything becomes live.
    void BuildTrack(const std::function<void(AnimationTrigger&, SaveState&)>& settings) {
        // The settings are captured by value because the registered scene keeps its own copy of
        // this lambda.
        Build([this, settings] {
            MakeSetPiece();
            MakeRaceScreen();
            MakePlayerCar();
            // Runs after the pieces are made, so a test's settings can also reach the sounds and
            // the car through the fixture.
            settings(*trigger, record());
        });
    }

    // Skips the physics world; the collider belongs to the object tagged "Player", as the handler
    // requires.
    void Enter() { trigger->OnTriggerEnter(*carBody); }

    // Both halves must hold: the cinematic bars shown and the controls hidden.
    bool overlayOn() const { return cinematicGo->activeSelf() && !controlsGo->activeSelf(); }

   private:
    void MakeSetPiece() {
        initial = Node("Bridge");
        // Both animated forms start active, so finding them off before the car enters shows that
        // the trigger hid them.
        anim = Node("BridgeFalling");
        anim2 = Node("Dust");
        engine = Sound("Engine");
        crowd = Sound("Crowd");
        slowMoSound = Sound("SlowMo");
        trigger = Node("BridgeTrigger")->AddComponent<AnimationTrigger>();
        trigger->initialObject = initial;
        trigger->animGo = anim;
        trigger->animGo2 = anim2;
        trigger->changePitchSounds = {engine, crowd};
        trigger->slowMoSound = slowMoSound;
        trigger->camPos1 = {0, 1, -4};
        trigger->camPos2 = {4, 3, 0};
        trigger->camRot1 = {10, 0, 0};
        trigger->camRot2 = {10, 90, 0};
    }

    void MakeRaceScreen() {
        // Starts off while the controls start on, so overlayOn() is false until the trigger
        // switches both.
        cinematicGo = Node("Cinematic", nullptr, false);
        controlsGo = Node("Controls");
        race->cinematicGo = cinematicGo;
        race->controlsGo = controlsGo;
        shakenCam = Node("RaceCamera")->transform;
        shakenCam->localPosition = camRest;
        race->cameraShake = Node("Shake")->AddComponent<CameraShake>();
        race->cameraShake->camTransform = shakenCam;
    }

    void MakePlayerCar() {
        GameObject* root = Node("PlayerCar");
        root->tag = "Player";
        Transform* camParent = Node("CamParent", root->transform)->transform;
        car = root->AddComponent<CarController>();
        car->isPlayer = true;
        car->camParent = camParent;
        // The camera sits at the zero of its parent, which is the position the tests expect before
        // and after the move.
        car->cinematicCam = Node("CinematicCam", camParent)->transform;
        carBody = root->AddComponent<BoxCollider>();
        carBody->isTrigger = true;
        race->playerController = car;
    }
};

struct Moment {
    double realSeconds;  // since the car entered
    float timeScale;
    float pitch;
    bool overlay;
};

// The overlay comes up on entry, but time slows after the 0.5 s delay and runs slow until 2.5 s.
// The moments lie 0.05 s to either side of both changes, which leaves room for the length of a
// frame.
TEST_F(AnimationTriggerTest, SlowMotionWaitsThenRunsAtATenthForItsRealLengthWithLowPitchAndTheCameraMove) {
    BuildTrack([](AnimationTrigger& t, SaveState&) {
        t.slowMo = t.cinematicCam = t.camShake = t.playSlowMoSound = true;
        t.smDelay = 0.5f;
        t.smTime = 2;
    });
    const double start = Time::realtimeAsDouble();
    // The game clock is read as well, to prove that the 2 s are real seconds: at a tenth they add
    // just 0.2 s of game time. Counted in game time, the slow motion would last 20 real seconds.
    const double gameStart = Time::timeAsDouble();
    Enter();
    const Moment moments[] = {
        {0.0, 1, 1, true}, {0.45, 1, 1, true}, {0.55, 0.1f, 0.1f, true}, {2.45, 0.1f, 0.1f, true}, {2.55, 1, 1, false},
    };
    for (const Moment& m : moments) {
        RunUntil(start, m.realSeconds);
        SCOPED_TRACE(m.realSeconds);
        EXPECT_FLOAT_EQ(Time::timeScale, m.timeScale);
        EXPECT_FLOAT_EQ(engine->pitch, m.pitch);
        EXPECT_FLOAT_EQ(crowd->pitch, m.pitch);
        EXPECT_EQ(overlayOn(), m.overlay);
        // Comparing doubles for equality works here because both sides come from the same literal.
        if (m.realSeconds == 0.55) {
            EXPECT_TRUE(slowMoSound->isPlaying());
        }
    }
    // 0.5 s at full speed, 2 s at a tenth, then a few frames at full speed again.
    EXPECT_NEAR(Time::timeAsDouble() - gameStart, 0.5 + 0.2 + 0.05, 0.04);
}

// Slow motion starts at 0.5 s. The shake then runs until 2.0 s and the camera move until 2.5 s, so
// the checks fall before both (0.4), within both (1.5), after the shake (2.1) and after the move
// (2.6).
TEST_F(AnimationTriggerTest, TheCameraShakesAndThePlayersCameraMovesOnlyDuringTheSlowMotion) {
    BuildTrack([](AnimationTrigger& t, SaveState&) {
        t.slowMo = t.cinematicCam = t.camShake = true;
        t.smDelay = 0.5f;
        t.smTime = 2;
    });
    const double start = Time::realtimeAsDouble();
    Enter();
    RunUntil(start, 0.4);
    EXPECT_EQ(shakenCam->localPosition, camRest);
    RunUntil(start, 1.5);
    EXPECT_NE(shakenCam->localPosition, camRest) << "the shake runs 1.5 s of real time from the slow motion";
    // At 1.5 s one of the two seconds has passed, so the camera should be near the midpoint (2, 2,
    // -2); the tolerance of 0.1 allows for whole frames.
    const glm::vec3 halfway = (trigger->camPos1 + trigger->camPos2) * 0.5f;
    EXPECT_LT(glm::distance(car->cinematicCam->localPosition, halfway), 0.1f);
    RunUntil(start, 2.1);
    EXPECT_EQ(shakenCam->localPosition, camRest);
    RunUntil(start, 2.6);
    EXPECT_EQ(car->cinematicCam->localPosition, glm::vec3(0)) << "the move ends with the slow motion";
}

TEST_F(AnimationTriggerTest, WithoutTheCameraMoveTimeSlowsButPitchesStayAndComeBackAtOne) {
    BuildTrack([this](AnimationTrigger& t, SaveState&) {
        // The slow-motion sound is asked for but cinematicCam is left off, and the test expects
        // silence all the same.
        t.slowMo = t.playSlowMoSound = true;
        t.smDelay = 0;
        t.smTime = 1;
        // 0.7 differs from both the slow pitch 0.1 and the normal pitch 1, so it shows that the
        // pitch is untouched during the slow motion and then set to 1, not back to its earlier
        // value.
        engine->pitch = crowd->pitch = 0.7f;
    });
    const double start = Time::realtimeAsDouble();
    Enter();
    RunUntil(start, 0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_FLOAT_EQ(engine->pitch, 0.7f);
    EXPECT_FALSE(slowMoSound->isPlaying());
    EXPECT_EQ(car->cinematicCam->localPosition, glm::vec3(0));
    RunUntil(start, 1.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(engine->pitch, 1);
    EXPECT_FLOAT_EQ(crowd->pitch, 1);
}

// The three conditions slow motion depends on: no split screen, the player's cinematic setting on,
// and the trigger's own slowMo.
struct NoSlowMotion {
    const char* name;
    bool splitScreen;
    bool cinematicSetting;
    bool slowMo;
};

void PrintTo(const NoSlowMotion& c, std::ostream* os) { *os << c.name; }

class AnimationTriggerWithoutSlowMotion : public AnimationTriggerTest,
                                          public ::testing::WithParamInterface<NoSlowMotion> {};

TEST_P(AnimationTriggerWithoutSlowMotion, GivesNoOverlayNoSlowMotionNoShakeButStillSwapsTheSetPiece) {
    const NoSlowMotion c = GetParam();
    BuildTrack([c](AnimationTrigger& t, SaveState& s) {
        t.slowMo = c.slowMo;
        t.cinematicCam = t.camShake = true;
        t.smTime = 2;
        s.splitScreenPlay = c.splitScreen;
        s.cinematicCam = c.cinematicSetting;
    });
    const double start = Time::realtimeAsDouble();
    Enter();
    // Read straight after entry, because with slow motion allowed the overlay would already be up
    // at this moment.
    EXPECT_FALSE(overlayOn());
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_FALSE(initial->activeSelf());
    RunUntil(start, 0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(shakenCam->localPosition, camRest);
    EXPECT_EQ(car->cinematicCam->localPosition, glm::vec3(0));
}

// Each row breaks a single condition and keeps the other two, so each is shown to be enough by
// itself to prevent the slow motion.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationTriggerWithoutSlowMotion,
                         ::testing::Values(NoSlowMotion{"SplitScreen", true, true, true},
                                           NoSlowMotion{"CinematicSettingOff", false, false, true},
                                           NoSlowMotion{"NoSlowMo", false, true, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(AnimationTriggerTest, AnimatedFormsFollowGameTimeAndEveryActivationPutsTheStillFormBack) {
    BuildTrack([](AnimationTrigger& t, SaveState&) {
        // With these values the first form shows at once, the second joins after 0.5 s, and both
        // go at 1 s.
        t.disableOnOver = true;
        t.animTime = 1;
        t.anim2Delay = 0.5f;
    });
    EXPECT_TRUE(initial->activeSelf());
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_FALSE(anim2->activeSelf());
    const double start = Time::timeAsDouble();
    Enter();
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_FALSE(initial->activeSelf());
    RunUntil(start, 0.45);
    EXPECT_FALSE(anim2->activeSelf());
    RunUntil(start, 0.55);
    EXPECT_TRUE(anim2->activeSelf());
    RunUntil(start, 1.05);
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_FALSE(anim2->activeSelf());
    EXPECT_FALSE(initial->activeSelf()) << "the still form stays away until the trigger comes up again";
    // Switching the object off and on gives the trigger a new activation, which is what brings the
    // still form back.
    trigger->gameObject->SetActive(false);
    trigger->gameObject->SetActive(true);
    EXPECT_TRUE(initial->activeSelf());
}

// The wait of 0.5 s is game time, so at a tenth of the speed it takes 5 real seconds. smTime is 5
// to keep time slow for the whole of that wait.
TEST_F(AnimationTriggerTest, DuringSlowMotionTheAnimatedFormsWaitTenTimesLongerInRealTime) {
    BuildTrack([](AnimationTrigger& t, SaveState&) {
        t.slowMo = true;
        t.smDelay = 0;
        t.smTime = 5;
        t.anim2Delay = 0.5f;
    });
    const double start = Time::realtimeAsDouble();
    Enter();
    RunUntil(start, 4.5);
    EXPECT_FALSE(anim2->activeSelf()) << "0.45 s of game time have passed";
    RunUntil(start, 5.2);
    EXPECT_TRUE(anim2->activeSelf());
}

// Through the physics world: only a "Player" object entering the volume sets the piece off.
TEST_F(AnimationTriggerTest, OnlyAPlayerTaggedBodyEnteringTheVolumeSetsItOff) {
    PhysicsWorld physics;
    // The hook holds a reference to the local physics world, so frames may be stepped only while
    // this test body runs.
    h.loop().AddHook(FrameHook::TriggerContacts, [&physics] { physics.Step(); });
    GameObject* opponent = nullptr;
    BuildTrack([this, &opponent](AnimationTrigger& t, SaveState&) {
        t.gameObject->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(4))->isTrigger = true;
        // Both cars start 20 units away, outside the volume, so that moving them to the origin
        // counts as entering it.
        car->gameObject->transform->localPosition = {0, 0, -20};
        car->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
        opponent = Node("Opponent");
        opponent->transform->localPosition = {0, 0, -20};
        opponent->AddComponent<Rigidbody>()->isKinematic = true;
        opponent->AddComponent<BoxCollider>();
    });
    h.Frames(2);
    // The opponent goes in first, while the piece is still unused; it has a body and a collider
    // but no "Player" tag, so the still form must stay.
    opponent->transform->localPosition = {0, 0, 0};
    h.Frames(2);
    EXPECT_TRUE(initial->activeSelf());
    car->gameObject->transform->localPosition = {0, 0, 0};
    h.Frames(1);
    EXPECT_TRUE(anim->activeSelf());
    EXPECT_FALSE(initial->activeSelf());
}

}  // namespace
}  // namespace qv::test
