/*
 * Runs a car's scripted camera moves: a glide of the separate cinematic camera, and action swings
 * that turn the whole camera rig to look back at a crash or the finish. CinematicCam and
 * CarExplodeActionCam test the settings before they start a routine, and each routine steps its
 * ramps by unscaled time and poses its node once a frame. Time::timeScale is global, so an action
 * swing slows the whole game until the routine, or a wreck of the same car, sets it back to 1.
 */
#include "engine/core/Ramp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "race/car/CarController.h"
#include "race/flow/RaceManager.h"
#include "state/SaveState.h"

namespace qv {

// Camera moves count real time, so the slow motion they start does not stretch them.
namespace {
constexpr float cinematicHoldKph = 200.0f;  // base speed held during a cinematic move
constexpr float slowMotionScale = 0.1f;
constexpr float normalTimeScale = 1.0f;
constexpr float swingMinDegrees = 130.0f;
constexpr float swingMaxDegrees = 230.0f;
constexpr float swingDriftDegrees = 10.0f;
constexpr float swingRealSeconds = 0.1f;       // out and back
constexpr float crashDriftRealSeconds = 1.3f;
constexpr float finishDriftRealSeconds = 1.0f;
}  // namespace

void CarController::CinematicCam(float smDelay, float duration, glm::vec3 pos1, glm::vec3 pos2, glm::vec3 rot1,
                                 glm::vec3 rot2) {
    if (!effectsOn || !saveState_ || !saveState_->cinematicCam) return;
    StartRoutine(CinematicCamCo(smDelay, duration, pos1, pos2, rot1, rot2));
}

Routine CarController::CinematicCamCo(float smDelay, float duration, glm::vec3 pos1, glm::vec3 pos2, glm::vec3 rot1,
                                      glm::vec3 rot2) {
    // The base speed is kept in cs_ and held at 200 through the delay and the move, then put back.
    // Boost, turn and scrape speeds are still added on top, so the readout can differ from 200.
    cs_ = currentSpeed;
    currentSpeed = cinematicHoldKph;
    co_await RealSeconds(smDelay);
    PutNormalLook();
    for (Ramp move(duration); !move.done();) {
        move.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        if (cinematicCam) {
            cinematicCam->localPosition = Lerp(pos1, pos2, move.value());
            cinematicCam->SetLocalEulerAngles(Lerp(rot1, rot2, move.value()));
        }
    }
    currentSpeed = cs_;
    ResetCinematicCam();
}

void CarController::CarExplodeActionCam() {
    if (!effectsOn || !saveState_ || !saveState_->actionCam) return;
    StartRoutine(CarExplodeActionCamCo());
}

// The swing takes 0.1 + 1.3 + 0.1 = 1.5 real seconds, in which the game, slowed to a tenth, moves
// on by only 0.15 seconds.
Routine CarController::CarExplodeActionCamCo() {
    const CamSwing swing = BeginActionCam();
    for (Ramp out(swingRealSeconds); !out.done();) {
        out.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        SetRigRotation(Lerp(glm::vec3(0), swing.out, out.value()));
    }
    for (Ramp drift(crashDriftRealSeconds); !drift.done();) {
        drift.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        SetRigRotation(Lerp(swing.out, swing.drift, drift.value()));
    }
    for (Ramp back(swingRealSeconds); !back.done();) {
        back.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        SetRigRotation(Lerp(swing.drift, glm::vec3(0), back.value()));
    }
    // A car wrecked in mid-swing has its routines stopped and never gets here, so Wreck repeats
    // these two resets and straightens the rig itself.
    if (raceManager_) raceManager_->CinematicOn(false);
    Time::timeScale = normalTimeScale;
}

// The finish swing stays turned: the results replace the race view before it could come back.
Routine CarController::FinishActionCamCo() {
    const CamSwing swing = BeginActionCam();
    for (Ramp out(swingRealSeconds); !out.done();) {
        out.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        SetRigRotation(Lerp(glm::vec3(0), swing.out, out.value()));
    }
    for (Ramp drift(finishDriftRealSeconds); !drift.done();) {
        drift.Step(Time::unscaledDeltaTime());
        co_await NextFrame();
        SetRigRotation(Lerp(swing.out, swing.drift, drift.value()));
    }
    Time::timeScale = normalTimeScale;
}

// Slow motion and a random look back, somewhere behind the car.
CarController::CamSwing CarController::BeginActionCam() {
    Time::timeScale = slowMotionScale;
    // A draw of 180 turns the rig to 180 degrees, then lets it creep on to 190, and the crash
    // swing returns from there to 0.
    const float r = Random::Range(swingMinDegrees, swingMaxDegrees);
    if (raceManager_) raceManager_->CinematicOn(true);
    return {{0, r, 0}, {0, r + swingDriftDegrees, 0}};
}

void CarController::SetRigRotation(glm::vec3 euler) {
    if (camParent) camParent->SetLocalEulerAngles(euler);
}

void CarController::ResetCinematicCam() {
    if (!cinematicCam) return;
    cinematicCam->localPosition = glm::vec3(0);
    cinematicCam->localRotation = glm::quat(1, 0, 0, 0);
}

}  // namespace qv
