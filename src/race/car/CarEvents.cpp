/*
 * Turns what a car meets on the track and what its player presses into boosts, drifts, jumps and
 * wrecks. OnTriggerEnter picks the reaction by object name and mostly starts a routine, which then
 * writes boostSpeed_, turnSpeed_ or currentSpeed frame by frame for CarSpeed to add up. A meter
 * boost is tracked by boostCo_ so that a later one can replace it, while a wreck first stops all
 * of the car's routines so that none of them writes a speed after it. Since a stopped routine
 * never reaches its own clean-up, StopBoost and Wreck do that work instead.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ramp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/physics/Collider.h"
#include "frontend/AudioManager.h"
#include "race/car/CarController.h"
#include "race/car/TutorialHook.h"
#include "race/flow/RaceManager.h"
#include "race/flow/TriggerManager.h"

namespace qv {

namespace {
constexpr float boostPickUpAmount = 0.5f;  // of the meter
constexpr float meterFull = 1.0f;
constexpr float meterHalf = 0.5f;
constexpr float smallBoostShareOfBoostTime = 0.5f;
constexpr float boostDecaySeconds = 1.0f;
constexpr float normalFieldOfViewDegrees = 60.0f;
constexpr float boostFieldOfViewDegrees = 70.0f;
constexpr float turnReferenceKph = 300.0f;
constexpr float turnMinSeconds = 1.0f;
constexpr float turnPeakDegrees = 40.0f;
constexpr float turnSlowdownMinKph = -40.0f;
constexpr float turnSlowdownMaxKph = -30.0f;
constexpr float rampAirSeconds = 1.0f;
constexpr float wreckStandSeconds = 1.2f;
constexpr float blinkSeconds = 0.1f;
constexpr int respawnBlinks = 3;

// Extra drift seconds by speed band: the middle bands make the shortest drifts.
float TurnExtraSeconds(float speedKph) {
    // The bands are tested from the top down, so each limit belongs to the band above it: 260
    // gives 0.1 and 259 gives 0.3.
    constexpr float topBandKph = 300, upperBandKph = 260, lowerBandKph = 240;
    if (speedKph >= topBandKph) return 0.5f;
    if (speedKph >= upperBandKph) return 0.1f;
    if (speedKph >= lowerBandKph) return 0.3f;
    return 0.5f;
}

// The jump animation of each ramp, or null for a name that is no ramp.
const char* RampJumpTrigger(const std::string& name) {
    if (name == "StraightRamp") return "flatspin";
    if (name == "LeftRamp") return "leftspin";
    if (name == "RightRamp") return "rightspin";
    return nullptr;
}
}  // namespace

// The other object's name decides; the first match wins.
void CarController::OnTriggerEnter(Collider& other) {
    // Turn names must match exactly, so "RightRamp" passes the first test and is found as a ramp
    // further on. A name that matches nothing is ignored.
    const std::string& name = other.gameObject->name;
    if (name == "Right") {
        StartRoutine(TurnCo(true));
    } else if (name == "Left") {
        StartRoutine(TurnCo(false));
    } else if (name.find("Boost") != std::string::npos) {
        OnBoostPickUp(*other.gameObject);
    } else if (const char* jump = RampJumpTrigger(name)) {
        CountRampJump();
        StartRoutine(RampJump(jump));
    } else if (name == "RoadImpact") {
        PlayAll(roadImpactParticles);
        PlaySound(roadSmashSound);
    } else if (name == "ExplosionObstacle") {
        // Boost, drift and camera routines have to end before the wreck begins, or they would go
        // on setting speeds and angles on a car that should stand still.
        StopAllRoutines();
        StartRoutine(CarExplode());
    } else if (name == "ModelCenter") {
        OnKnockDown(other);
    } else if (name == "Finish") {
        OnFinishLine();
    }
}

// Every pick-up fires its boost at once and empties the meter, so the meter alone never fills:
// a pick-up taken while the last one's small boost still runs fills it, and the tracks' runs
// of pick-ups give a mega boost.
void CarController::OnBoostPickUp(GameObject& pickUp) {
    // Read before StopBoost, which clears the flag.
    const bool chained = smallBoostRuns_;
    StopBoost();
    PlaySound(pickUpSound);
    PlayEffect(boostCollectParticle);
    pickUp.SetActive(false);
    // A first pick-up brings an empty meter to 0.5 and starts the small boost. One taken during
    // that boost or its decay sets 1.0 and starts the big one.
    boostAmt = chained ? meterFull : std::clamp(boostAmt + boostPickUpAmount, 0.0f, meterFull);
    if (isPlayer) SetMeterFill(boostAmt);
    OnClickBoost();
}

void CarController::OnKnockDown(Collider& other) {
    CarController* otherCar = other.gameObject->GetComponentInParent<CarController>();
    // A car's own centre volume is not another car.
    if (!otherCar || otherCar == this) return;
    // The car that ran into the other's centre is the one that goes down here. A player's car that
    // touches an opponent's centre does nothing in its own call, as the matter is settled in the
    // opponent's.
    if (otherCar->isPlayer) {
        StopAllRoutines();
        if (raceManager_) ++raceManager_->knockdownCount;
        otherCar->CarExplodeActionCam();
        StartRoutine(CarExplode());
    } else if (!isPlayer && otherCar->overallSpeed_ > overallSpeed_) {
        // Two opponents: the slower one goes down. An opponent never knocks a person's car down.
        StopAllRoutines();
        StartRoutine(CarExplode());
    }
}

void CarController::OnFinishLine() {
    if (isPlayer) {
        PlaySound(boostSound);
        StartRoutine(FinishActionCamCo());
        if (raceManager_) raceManager_->OnFinish();
    }
    if (SplitScreen() && raceManager_) raceManager_->ssFinishCar = splitScreenPlayerNum;
}

void CarController::CountRampJump() {
    if (isPlayer && raceManager_) ++raceManager_->rampJumpCount;
}

void CarController::OnClickBoost() {
    // A car without base speed ignores the press silently and keeps its meter, unlike the refusal
    // below, which is heard.
    if (currentSpeed == 0) return;
    if (isBoost_ || boostAmt == 0) {
        PlayErrorClick();
        return;
    }
    // Pick-ups leave the meter at 0.5 or 1.0, values a float holds exactly, so plain equality is
    // enough to tell the two boosts apart.
    if (boostAmt == meterFull) {
        // Emptying comes first because it also stops whatever boostCo_ holds. After the assignment
        // below it would stop the new boost.
        EmptyMeter();
        boostCo_ = StartRoutine(Boost2Co());
        if (isPlayer && raceManager_) {
            ++raceManager_->megaBoostCount;
            ++raceManager_->boostCount;
        }
    } else if (boostAmt == meterHalf) {
        EmptyMeter();
        boostCo_ = StartRoutine(BoostCo());
        if (isPlayer && raceManager_) ++raceManager_->boostCount;
    }
    if (TutorialHook::exists()) TutorialHook::clickPerformed();
}

// Empties the meter and ends the boost it replaces.
void CarController::EmptyMeter() {
    boostAmt = 0;
    if (isPlayer) SetMeterFill(0);
    StopRoutine(boostCo_);
    boostCo_ = {};
}

void CarController::OnClickTrigger() {
    if (currentSpeed == 0) return;
    if (TutorialHook::exists()) {
        // During the tutorial the press is accepted even when the player leads.
        TutorialHook::clickPerformed();
    } else if (PlayerLeads()) {
        PlayErrorClick();
        return;
    }
    if (TriggerManager::instance) TriggerManager::instance->OnTriggerExplode();
}

bool CarController::PlayerLeads() const {
    if (!raceManager_) return false;
    if (!SplitScreen()) return raceManager_->playerPlace == 1;
    // Player 1 reads place 0 of the list and player 2 place 1. A car numbered 0 gets index -1,
    // which the range test turns into not leading.
    const int index = splitScreenPlayerNum - 1;
    const int places = static_cast<int>(raceManager_->ssPlayerPos.size());
    return index >= 0 && index < places && raceManager_->ssPlayerPos[index] == 1;
}

void CarController::OnClickSpin() {}

void CarController::RacingControls_OnSpinPressed() {}

void CarController::RacingControls_OnBoostPressed() {
    if (isPlayer) OnClickBoost();
}

void CarController::RacingControls_OnPowerplayPressed() {
    if (isPlayer) OnClickTrigger();
}

void CarController::PlayErrorClick() {
    if (AudioManager::instance) PlaySound(AudioManager::instance->buttonClickError);
}

// Ends a meter boost at once, without the decay. The flags are cleared here because the stopped
// routine will not reach EndBoost, and OnClickBoost would refuse a new boost while isBoost_ is
// set.
void CarController::StopBoost() {
    StopRoutine(boostCo_);
    boostCo_ = {};
    isBoost_ = false;
    smallBoostRuns_ = false;
    StopAll(boostParticles);
    StopEffect(boostParticle2);
    SetActiveAll(wheelBurns, false);
    boostSpeed_ = 0;
    if (isPlayer) PutNormalLook();
}

// With a boostTime of 3 this runs 1.5 seconds at full boost and 1 second of decay. smallBoostRuns_
// stays set for all 2.5, which is the time in which another pick-up gives the big boost.
Routine CarController::BoostCo() {
    PlayAll(boostParticles);
    StartBoost(smallBoostSpeed_);
    smallBoostRuns_ = true;
    for (Ramp phase(boostTime * smallBoostShareOfBoostTime); !phase.done();) {
        phase.Step(Time::deltaTime());
        co_await NextFrame();
        ShowBoostPhase(meterHalf, phase.value());
    }
    StopAll(boostParticles);
    if (isPlayer) PutNormalLook();
    for (Ramp decay(boostDecaySeconds); !decay.done();) {
        decay.Step(Time::deltaTime());
        co_await NextFrame();
        ShowBoostDecay(decay.value());
    }
    EndBoost();
}

// Takes the whole boostTime plus the decay, 4 seconds by default. It leaves smallBoostRuns_ unset,
// so a pick-up taken meanwhile counts as a first one and replaces this boost with a small one.
Routine CarController::Boost2Co() {
    PlayEffect(boostParticle2);
    StartBoost(bigBoostSpeed_);
    for (Ramp phase(boostTime); !phase.done();) {
        phase.Step(Time::deltaTime());
        co_await NextFrame();
        ShowBoostPhase(meterFull, phase.value());
    }
    StopEffect(boostParticle2);
    if (isPlayer) PutNormalLook();
    for (Ramp decay(boostDecaySeconds); !decay.done();) {
        decay.Step(Time::deltaTime());
        co_await NextFrame();
        ShowBoostDecay(decay.value());
    }
    EndBoost();
}

void CarController::StartBoost(float speed) {
    isBoost_ = true;
    PlaySound(boostSound);
    ApplyBoostLook();
    boostSpeed_ = speed;
    SetActiveAll(wheelBurns, true);
}

void CarController::ShowBoostPhase(float meterFrom, float t) {
    if (!isPlayer) return;
    // Only the picture drains; boostAmt has been 0 since the boost began.
    SetMeterFill(Lerp(meterFrom, 0, t));
    SetFieldOfView(Lerp(normalFieldOfViewDegrees, boostFieldOfViewDegrees, t));
}

void CarController::ShowBoostDecay(float t) {
    if (isPlayer) SetFieldOfView(Lerp(boostFieldOfViewDegrees, normalFieldOfViewDegrees, t));
    // Each step starts from the speed already lowered, so the boost falls faster than a straight
    // line: from 30, steps of 0.1, 0.2 and 0.3 give 27, 21.6 and about 15.1. At t = 1 it is
    // exactly 0.
    boostSpeed_ = Lerp(boostSpeed_, 0, t);
}

void CarController::EndBoost() {
    // A drift still burns rubber after the boost.
    if (turnSpeed_ == 0) SetActiveAll(wheelBurns, false);
    isBoost_ = false;
    smallBoostRuns_ = false;
}

Routine CarController::TurnCo(bool right) {
    const float a = currentSpeed / turnReferenceKph;
    // At 250 KPH this is 1 + 0.17 + 0.3, about 1.47 seconds each way; at 260 it is about 1.23. The
    // base speed is used, so a boost does not change the length of the drift.
    const float driftSeconds = turnMinSeconds + std::abs(1 - a) + TurnExtraSeconds(currentSpeed);
    PlaySound(dragStartSound);
    PlayAll(smokeParticles);
    StartRoutine(BrakeLightCo(2 * driftSeconds));
    // With the default handling of 30 the drift costs up to 10 KPH. A handling above 40 makes it a
    // gain.
    const float target = handling + Random::Range(turnSlowdownMinKph, turnSlowdownMaxKph);
    const float side = right ? 1.0f : -1.0f;
    for (Ramp driftIn(driftSeconds); !driftIn.done();) {
        driftIn.Step(Time::deltaTime());
        co_await NextFrame();
        SetDriftAngle(side * Lerp(0, turnPeakDegrees, driftIn.value()));
        turnSpeed_ = Lerp(0, target, driftIn.value());
    }
    for (Ramp driftOut(driftSeconds); !driftOut.done();) {
        driftOut.Step(Time::deltaTime());
        co_await NextFrame();
        SetDriftAngle(side * Lerp(turnPeakDegrees, 0, driftOut.value()));
        // The last step gives exactly 0, which EndBoost tests for to know that no drift is under
        // way.
        turnSpeed_ = Lerp(turnSpeed_, 0, driftOut.value());
    }
}

// The body swings into the corner while the front wheels counter-steer by as much.
void CarController::SetDriftAngle(float degrees) {
    for (Transform* wheel : frontWheels) SetYaw(wheel, -degrees);
    SetYaw(carModel, degrees);
}

void CarController::SetYaw(Transform* node, float degrees) {
    if (!node) return;
    const glm::vec3 euler = node->localEulerAngles();
    // Only the yaw is replaced, so the pitch and roll the node already has are kept.
    node->SetLocalEulerAngles({euler.x, degrees, euler.z});
}

Routine CarController::BrakeLightCo(float duration) {
    SetActiveAll(brakeLights, true);
    SetActiveAll(wheelBurns, true);
    co_await Seconds(duration);
    SetActiveAll(brakeLights, false);
    SetActiveAll(wheelBurns, false);
}

// The name is taken by value because the routine outlives the call: a reference would point to a
// temporary string that is gone after the first wait.
Routine CarController::RampJump(std::string trigger) {
    StopBoost();
    if (carAnim) carAnim->SetTrigger(trigger);
    PlaySound(jumpSound);
    if (isPlayer && effectsOn) PutNormalLook();
    co_await Seconds(rampAirSeconds);
    PlayAll(roadImpactParticles);
    PlaySound(roadSmashSound);
    // The landing boost lives in this routine, not in boostCo_, and sets neither boost flag, so a
    // pick-up taken during it counts as a first one. It lasts the full boostTime, twice as long as
    // a small meter boost.
    boostSpeed_ = smallBoostSpeed_;
    PlayAll(boostParticles);
    SetActiveAll(wheelBurns, true);
    PlaySound(boostSound);
    ApplyBoostLook();
    for (Ramp phase(boostTime); !phase.done();) {
        phase.Step(Time::deltaTime());
        co_await NextFrame();
        if (isPlayer) SetFieldOfView(Lerp(normalFieldOfViewDegrees, boostFieldOfViewDegrees, phase.value()));
    }
    StopAll(boostParticles);
    if (isPlayer) PutNormalLook();
    for (Ramp decay(boostDecaySeconds); !decay.done();) {
        decay.Step(Time::deltaTime());
        co_await NextFrame();
        // The landing boost fades over the boost time's share of this second, so it may not reach 0.
        boostSpeed_ = Lerp(boostSpeed_, 0, decay.elapsed() / boostTime);
        if (isPlayer) SetFieldOfView(Lerp(boostFieldOfViewDegrees, normalFieldOfViewDegrees, decay.value()));
    }
    SetActiveAll(wheelBurns, false);
}

Routine CarController::CarExplode() {
    // The wait moves the wreck out of the trigger call that started this routine.
    co_await NextFrame();
    Wreck();
    co_await Seconds(wreckStandSeconds);
    MoveAhead();
    co_await NextFrame();
    Respawn();
    // Three blinks of 0.2 seconds follow the respawn with the collider still off, so the car
    // drives for 0.6 seconds before its own collider is back.
    for (int blink = 0; blink < respawnBlinks; ++blink) {
        co_await Seconds(blinkSeconds);
        SetActiveOne(mainBody, false);
        co_await Seconds(blinkSeconds);
        SetActiveOne(mainBody, true);
    }
    SetActiveOne(TriggerSpriteGo, false);
    if (carCollider) carCollider->SetEnabled(true);
}

void CarController::Wreck() {
    if (carCollider) carCollider->SetEnabled(false);
    turnSpeed_ = currentSpeed = boostSpeed_ = 0;
    SetActiveOne(ExplosionParticles, true);
    SetActiveOne(mainBody, false);
    SetActiveOne(explodeBody, true);
    StopAll(boostParticles);
    StopEffect(boostParticle2);
    SetActiveAll(brakeLights, false);
    SetActiveAll(wheelBurns, false);
    boostAmt = 0;
    smallBoostRuns_ = false;  // a wreck ends the boost, so the next pick-up is a first one again
    // Opponents leave here because time scale and camera belong to the player. Resetting them for
    // a knocked-down opponent would cut short the swing the knockdown has just started.
    if (!isPlayer) return;
    // The wreck may have stopped an action swing half-way, so normal time, the cinematic state and
    // a straight rig are restored here.
    Time::timeScale = 1;
    if (raceManager_) raceManager_->CinematicOn(false);
    if (camParent) camParent->localRotation = glm::quat(1, 0, 0, 0);
    if (raceManager_) ++raceManager_->wreckCount;
    SetMeterFill(0);
    PutNormalLook();
}

void CarController::MoveAhead() {
    // Ten path units are about 0.2 seconds of driving at 250 KPH, and they put the car past the
    // spot where it was wrecked.
    if (pathFollower) pathFollower->distanceTravelled += wreckSkipPathUnits;
    // A drift stopped by the wreck would otherwise leave the body and front wheels turned.
    SetDriftAngle(0);
}

void CarController::Respawn() {
    SetActiveOne(mainBody, true);
    SetActiveOne(explodeBody, false);
    SetActiveOne(ExplosionParticles, false);
    // The car is back at top speed at once, with no launch ramp. This also replaces the held speed
    // of a cinematic move the wreck cut off, whose camera is reset below.
    currentSpeed = maxSpeed;
    ResetCinematicCam();
}

}  // namespace qv
