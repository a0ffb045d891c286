/*
 * Checks the camera moves that play over a race: the crash camera, the finish camera and the
 * scripted cinematic move. Each test builds a race, sets off one event by calling the car
 * directly, and follows the time scale, camera angles and speed as frames pass. Slow motion makes
 * game time and real time differ, so durations are measured in real time, with two frames of
 * tolerance.
 */
#include <cmath>

#include "CarFixture.h"
#include "engine/core/Time.h"

namespace qv::test {
namespace {

// The player's car at its top speed of 250 beside an opponent it can knock down.
class CamerasTest : public CarFixture {
public:
    void Race(CarSetup player = {}, const std::function<void()>& before = {}) {
        player.instantSpeed = true;
        Build({player, {.isPlayer = false, .instantSpeed = true}}, before);
        h.Seconds(3.1);
    }
    // Hands the player's collider straight to the opponent's trigger handler, so no actual
    // collision has to be driven.
    void KnockDown() { car(1).OnTriggerEnter(*rig(0).modelCenter); }
    float RigYaw() { return SignedYaw(rig(0).camParent); }
    double Real() { return Time::realtimeAsDouble(); }
};

// Swing out in 0.1 s, drift 10 degrees over 1.3 s, swing back in 0.1 s, all in real time.
TEST_F(CamerasTest, CrashCameraLooksBackInSlowMotion) {
    Race();
    KnockDown();
    const double start = Real();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_TRUE(cinematicGo->activeSelf());
    EXPECT_FALSE(controlsGo->activeSelf());
    h.Seconds(0.1);
    // Moves the signed angle into 0 to 360, so that looking back is one unbroken range round 180:
    // -170 becomes 190 and passes the same bounds as 170.
    const float r = RigYaw() < 0 ? RigYaw() + 360 : RigYaw();
    EXPECT_GE(r, 130);
    EXPECT_LE(r, 230);
    h.Seconds(1.3);
    // Adding 360 before the remainder keeps a small negative difference from giving a negative
    // result. A turn from 180 to 190 gives 370, and so 10.
    EXPECT_NEAR(std::fmod(rig(0).camParent->localEulerAngles().y - r + 360, 360.0f), 10, 0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    const double back = SecondsUntil([&] { return Time::timeScale == 1; });
    // The three phases add up to 0.1 + 1.3 + 0.1 = 1.5 seconds.
    EXPECT_NEAR(Real() - start, 1.5, 2 * frame) << back;
    EXPECT_NEAR(RigYaw(), 0, 1e-3f);
    EXPECT_FALSE(cinematicGo->activeSelf());
    EXPECT_TRUE(controlsGo->activeSelf());
}

TEST_F(CamerasTest, CrashCameraNeedsTheSettingAndEffects) {
    struct Row {
        bool actionCam, effectsOn;
    };
    Race();
    // Each row switches off one condition and leaves the other on, so either alone must stop the
    // camera. The knockdown itself must still count and take the opponent out.
    for (const Row row : {Row{false, true}, Row{true, false}}) {
        SCOPED_TRACE(row.actionCam);
        state->actionCam = row.actionCam;
        car(0).effectsOn = row.effectsOn;
        const int knocked = race->knockdownCount;
        KnockDown();
        EXPECT_EQ(race->knockdownCount, knocked + 1);
        h.Frames(10);
        EXPECT_FALSE(rig(1).carCollider->enabled());
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_EQ(RigYaw(), 0);
        h.Seconds(2);  // the opponent comes back before the next row
    }
}

TEST_F(CamerasTest, OwnWreckCutsTheCrashCameraShort) {
    Race();
    KnockDown();
    // Half a second falls in the slow drift, between the swing out at 0.1 and the swing back at
    // 1.4.
    h.Seconds(0.5);
    car(0).OnTriggerEnter(*MakeTrigger("ExplosionObstacle"));
    h.Frames(1);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_NEAR(RigYaw(), 0, 1e-3f);
    EXPECT_FALSE(cinematicGo->activeSelf());
    // Running past the 1.5 seconds of the full move shows that no leftover part of it turns the
    // camera or slows time again.
    h.Seconds(2);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_NEAR(RigYaw(), 0, 1e-3f);
}

TEST_F(CamerasTest, FinishCameraPlaysWhateverTheSettingsAndStaysTurned) {
    Race({.effectsOn = false}, [this] { state->actionCam = false; });
    car(0).OnTriggerEnter(*MakeTrigger("Finish"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    const double back = SecondsUntil([&] { return Time::timeScale == 1; });
    EXPECT_NEAR(back, 1.1, 2 * frame);
    // Unlike the crash camera, this one does not swing back: time returns to normal while the view
    // stays turned, and a second later the angle is exactly the same.
    const float yaw = rig(0).camParent->localEulerAngles().y;
    EXPECT_GE(yaw, 140);
    EXPECT_LE(yaw, 240);
    h.Seconds(1);
    EXPECT_EQ(rig(0).camParent->localEulerAngles().y, yaw);
}

// A cinematic move holds 200 after real-time delays, also in slow motion.
TEST_F(CamerasTest, CinematicMoveHoldsTwoHundredAndGlidesTheCamera) {
    Race();
    Time::timeScale = 0.1f;  // as the set piece that starts it does
    // Starts from the boost look so that the change to the normal look can be seen.
    volume->profile = boostLook;
    car(0).CinematicCam(0.5f, 1.0f, {0, 0, 0}, {4, 2, 0}, {0, 0, 0}, {0, 90, 0});
    EXPECT_EQ(car(0).currentSpeed, 200);
    h.Frames(1);
    EXPECT_EQ(speedText->text, "200 KPH");
    h.Seconds(0.5);
    EXPECT_EQ(volume->profile.get(), normalLook.get());
    // One frame, 0.5 and 0.5 less a frame make 1.0 second. After the 0.5 s delay the one-second
    // glide is half done, so x is 4 / 2 = 2 and the yaw 90 / 2 = 45.
    h.Seconds(0.5 - frame);
    EXPECT_NEAR(rig(0).cinematicCam->localPosition.x, 2, 0.1f);
    EXPECT_NEAR(rig(0).cinematicCam->localEulerAngles().y, 45, 2);
    const double done = SecondsUntil([&] { return car(0).currentSpeed == 250; });
    EXPECT_NEAR(done, 0.5, 2 * frame);
    EXPECT_EQ(rig(0).cinematicCam->localPosition, glm::vec3(0));
    EXPECT_EQ(rig(0).cinematicCam->localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(CamerasTest, CinematicMoveNeedsTheSettingAndEffects) {
    Race();
    state->cinematicCam = false;
    // A refused move must not touch the car, so the speed stays at 250 instead of being held at
    // 200.
    car(0).CinematicCam(0, 1, {}, {1, 1, 1}, {}, {});
    EXPECT_EQ(car(0).currentSpeed, 250);
    state->cinematicCam = true;
    car(0).effectsOn = false;
    car(0).CinematicCam(0, 1, {}, {1, 1, 1}, {}, {});
    EXPECT_EQ(car(0).currentSpeed, 250);
}

}  // namespace
}  // namespace qv::test
