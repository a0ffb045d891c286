/*
 * Swaps a still set piece for its animated form when the player's car enters the trigger, and can
 * slow the game's clock around it. One entry starts up to three independent routines: the slow
 * motion counts real seconds, while the second object's entrance and the final hiding count game
 * seconds and so stretch with the time scale. The overlay, camera shake and car camera are reached
 * through the race manager and skipped without it.
 */
#include "race/sets/AnimationTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "race/car/CarController.h"
#include "race/flow/CameraShake.h"
#include "race/flow/RaceManager.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

void SetActiveIfSet(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Every activation puts the set piece back in its still form.
void AnimationTrigger::OnEnable() {
    SetActiveIfSet(initialObject, true);
    SetActiveIfSet(animGo, false);
    SetActiveIfSet(animGo2, false);
}

// No once-only guard: each entry of the player's car plays the whole piece again.
void AnimationTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    if (WantsSlowMotion()) StartSlowMotion();
    SetActiveIfSet(animGo, true);
    SetActiveIfSet(initialObject, false);
    if (disableOnOver) StartRoutine(DisableOnOverCo());
    if (animGo2) StartRoutine(ShowAnimGo2Co());
}

// Without a player record the piece still plays, only at normal speed.
bool AnimationTrigger::WantsSlowMotion() const {
    const SaveState* save = SaveManager::instance ? SaveManager::instance->state.get() : nullptr;
    return save && !save->splitScreenPlay && slowMo && save->cinematicCam;
}

// The overlay goes up at once, also through the wait before time slows.
void AnimationTrigger::StartSlowMotion() {
    RaceManager* race = RaceManager::instance;
    if (cinematicCam && race && race->playerController) {
        race->playerController->CinematicCam(smDelay, smTime, camPos1, camPos2, camRot1, camRot2);
    }
    SetCinematicOverlay(true);
    StartRoutine(SlowMotionCo());
}

Routine AnimationTrigger::SlowMotionCo() {
    co_await RealSeconds(smDelay);
    Time::timeScale = slowMotionScale;
    if (camShake) ShakeCamera(slowMotionShakeRealSeconds);
    if (cinematicCam) {
        if (playSlowMoSound && slowMoSound) slowMoSound->Play();
        SetPitches(slowMotionPitch);
    }
    // Real seconds keep the slowed clock from lengthening this: with smDelay 0.5 and smTime 2, the
    // overlay shows for 2.5 seconds and time is slow for the last 2.
    co_await RealSeconds(smTime);
    SetCinematicOverlay(false);
    Time::timeScale = 1;
    // Runs even when cinematicCam is off, and sets the fixed normal pitch, not the one each source
    // had before.
    SetPitches(normalPitch);
}

// Waits in game time, so slow motion stretches it tenfold.
Routine AnimationTrigger::DisableOnOverCo() {
    co_await Seconds(animTime);
    // The still form stays hidden until the next activation. Both game-time waits start at the
    // same entry, so anim2Delay has to be shorter than animTime for the second object to be hidden
    // here.
    SetActiveIfSet(animGo, false);
    SetActiveIfSet(animGo2, false);
}

Routine AnimationTrigger::ShowAnimGo2Co() {
    co_await Seconds(anim2Delay);
    SetActiveIfSet(animGo2, true);
}

void AnimationTrigger::SetPitches(float pitch) {
    for (AudioSource* source : changePitchSounds) {
        if (source) source->pitch = pitch;
    }
}

void AnimationTrigger::SetCinematicOverlay(bool on) {
    if (RaceManager::instance) RaceManager::instance->CinematicOn(on);
}

void AnimationTrigger::ShakeCamera(float realSeconds) {
    RaceManager* race = RaceManager::instance;
    if (race && race->cameraShake) race->cameraShake->Shake(realSeconds);
}

}  // namespace qv
