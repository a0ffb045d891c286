/*
 * Drives one car from activation to the end of the race: the launch, sideways steering, the speed
 * sum, the readout, the wheels and the chase camera. Update runs in a fixed order: steering sets
 * the sideways place and the scrape penalty, CarSpeed adds up the speed and hands it to the path
 * follower, then wheels and camera read the result. Timed routines change the parts of that sum
 * between updates and do not touch the follower's speed. Scene references may be null, and the
 * small helpers at the end turn calls on them into no-ops.
 */
#include "race/car/CarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ramp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/car/FixedTouchField.h"
#include "race/car/RacingControls.h"
#include "race/flow/RaceManager.h"
#include "state/SaveManager.h"
#include "state/StoredChoice.h"

namespace qv {

namespace {
constexpr int startCamFirst = 1;          // the two authored start-camera animations: 1 and 2
constexpr int startCamEnd = 3;            // exclusive
constexpr float controlsWaitRealSeconds = 3.0f;  // from the launch to the race controls
constexpr float launchRampDivisor = 100.0f;      // ramp seconds = acceleration x top speed / this
constexpr float launchBrakeLightSeconds = 2.0f;
constexpr float scrapeSpeedMinKph = -12.0f;
constexpr float scrapeSpeedMaxKph = -10.0f;
constexpr float enginePitchHeadroomKph = 200.0f;
constexpr float enginePitchIdle = 0.1f;
constexpr int readoutFlickerEndKph = 3;   // 0, 1 or 2 off the readout at a steady speed
constexpr float wheelSpinDegreesPerKph = 30.0f;  // degrees per second for each KPH
constexpr float wheelSpinMaxDegreesPerSecond = 1000.0f;
constexpr float chaseCamBaseZ = -4.5f;    // camera-node units behind the rig
}  // namespace

void CarController::OnEnable() {
    racingControls_ = RacingControls::instance;
    saveState_ = SaveManager::instance ? SaveManager::instance->state : nullptr;
    raceManager_ = RaceManager::instance;
    carX_ = container ? container->localPosition.x : 0.0f;
    ResetCinematicCam();
    if (carCollider) carCollider->SetEnabled(true);
    const int startCam = Random::Range(startCamFirst, startCamEnd);
    if (carAnim) carAnim->SetInteger("startcam", startCam);
    if (saveState_) accSensitivity_ = StoredChoice::Finite(saveState_->accSensitivity, SaveState().accSensitivity, "accSensitivity");
    // This has to follow the lookups above, because SubscribeInput reads racingControls_ and asks
    // the save record whether the race is split-screen.
    SubscribeInput();
    if (raceManager_) {
        volume = raceManager_->volume;
        volumeProfiles = raceManager_->volumeProfiles;
        speedText_ = raceManager_->speedText;
        boostFillImg = raceManager_->boostFillImg;
    }
    // Init empties the boost meter through boostFillImg, so it starts only after the race
    // manager's widgets have been taken over.
    StartRoutine(Init());
    if (!isPlayer) StartRoutine(AIMove());
}

void CarController::OnDisable() {
    UnsubscribeInput();
    if (isPlayer) PutNormalLook();
    StopAllRoutines();
}

// Input comes before CarSpeed so that a scrape found by Move counts in the same frame. The
// steering itself therefore uses overallSpeed_ as the previous frame left it.
void CarController::Update() {
    PlayerInput();
    PlayerInputSplitScreen();
    CarSpeed();
    RotateWheels();
    SpeedCamControl();
}

Routine CarController::Init() {
    HideStartObjects();
    canControl_ = false;
    isBoost_ = false;
    boostAmt = 0;
    if (isPlayer) SetMeterFill(0);
    co_await RealSeconds(launchWaitRealSeconds);
    if (instantSpeed) {
        currentSpeed = maxSpeed;
    } else {
        StartRoutine(RaceOff());
    }
    // The race controls appear 3 + 3 = 6 real seconds after activation, three seconds into the
    // launch.
    co_await RealSeconds(controlsWaitRealSeconds);
    if (raceManager_) SetActiveOne(raceManager_->controlsGo, true);
}

Routine CarController::RaceOff() {
    canControl_ = true;
    if (isPlayer) PutNormalLook();
    currentSpeed = 0;
    PlaySound(dragStartSound);
    PlayAll(smokeParticles);
    StartRoutine(BrakeLightCo(launchBrakeLightSeconds));
    // With the default settings this is 4 x 250 / 100 = 10 seconds, so the car passes 125 KPH
    // after 5. A larger acceleration value gives a longer launch.
    for (Ramp launch(acceleration * maxSpeed / launchRampDivisor); !launch.done();) {
        launch.Step(Time::deltaTime());
        co_await NextFrame();
        currentSpeed = Lerp(0, maxSpeed, launch.value());
    }
}

void CarController::PlayerInput() {
    if (SplitScreen() || !isPlayer || !canControl_ || !touchField || !touchField->Pressed) return;
    const float x = std::clamp(touchField->TouchDist.x, -1.0f, 1.0f);
    // Steering grows with speed: at full drag and 250 of 250 KPH the car moves 15 units a second
    // sideways, at 290 it moves 17.4, and at a standstill it does not move.
    Move(x * moveSensitivity_ * overallSpeed_ / maxSpeed);
}

void CarController::PlayerInputSplitScreen() {
    if (!SplitScreen() || !isPlayer || !canControl_ || !racingControls_) return;
    if (splitScreenPlayerNum != 1 && splitScreenPlayerNum != 2) return;
    const float v = splitScreenPlayerNum == 1 ? racingControls_->moveContex.x : racingControls_->moveContex2.x;
    // Without input Move is not called, so a car left resting at the edge keeps its last scrape
    // penalty and sparks until it is steered again.
    if (v == 0) return;
    const float x = std::clamp(v * accSensitivity_, -1.0f, 1.0f);
    Move(x * moveSensitivity_ * overallSpeed_ / maxSpeed);
}

// Takes sideways units per second. From 8.7, a speed of 15 over 0.02 seconds would reach 9.0 and
// is cut to 8.8, which counts as touching the edge. The penalty is cleared first and drawn anew on
// each call made at the edge.
void CarController::Move(float speed) {
    float d = speed * Time::deltaTime();
    if (invertControls) d = -d;
    carX_ = std::clamp(carX_ + d, -lateralLimit, lateralLimit);
    if (container) container->localPosition.x = carX_;
    SetEdgeSparks(false, false);
    extremeHitsSpeed_ = 0;
    // Exact comparison is enough here, because clamp returns the limit itself when the value would
    // pass it.
    if (carX_ == lateralLimit || carX_ == -lateralLimit) {
        extremeHitsSpeed_ = Random::Range(scrapeSpeedMinKph, scrapeSpeedMaxKph);
        SetEdgeSparks(carX_ < 0, carX_ > 0);
    }
}

void CarController::CarSpeed() {
    // For example, 250 base + 30 boost - 5 turn - 11 scrape = 264 KPH, which the follower gets as
    // 52.8 path units a second.
    overallSpeed_ = currentSpeed + boostSpeed_ + turnSpeed_ + extremeHitsSpeed_;
    if (pathFollower) pathFollower->speed = overallSpeed_ * pathUnitsPerKph;
    if (engineSound) {
        // At 250 of 250 KPH the pitch is 250 / 450 + 0.1, about 0.66. The time scale is a factor
        // so that slow motion deepens the engine note too.
        engineSound->pitch = Time::timeScale * (overallSpeed_ / (maxSpeed + enginePitchHeadroomKph) + enginePitchIdle);
    }
    if (!isPlayer) return;
    if (overallSpeed_ > 0) {
        PlayEffect(speedParticles);
    } else {
        StopEffect(speedParticles);
    }
    // A steady speed would freeze the readout, so it trembles a little; the follower already has the true one.
    if (overallSpeed_ == maxSpeed || overallSpeed_ == maxSpeed + smallBoostSpeed_ ||
        overallSpeed_ == maxSpeed + bigBoostSpeed_) {
        // This must stay below the follower and engine lines. From here on overallSpeed_ holds the
        // trembling figure, 248 to 250 at a steady 250, and the wheels, the camera and the next
        // frame's steering read that one.
        overallSpeed_ -= static_cast<float>(Random::Range(0, readoutFlickerEndKph));
    }
    if (speedText_) speedText_->text = std::to_string(std::lround(overallSpeed_)) + " KPH";
}

// The spin only shows: a wheel's own turn moves nothing else (the skid marks take its place,
// which the spin leaves alone), so it is skipped while no picture is made.
void CarController::RotateWheels() {
    // The cap is reached at about 33 KPH, and a negative speed gives no spin instead of a backward
    // one.
    wheelRotSpeed_ = std::clamp(overallSpeed_ * wheelSpinDegreesPerKph, 0.0f, wheelSpinMaxDegreesPerSecond);
    if (const World* world = World::current(); world && !world->picturesMade()) return;
    // The same turn for every wheel, worked out once.
    const glm::quat turn = Transform::EulerToQuat({wheelRotSpeed_ * Time::deltaTime(), 0, 0});
    for (Transform* wheel : wheels) {
        // The turn is multiplied onto the old rotation every frame, so it is normalised to keep
        // rounding errors from building up.
        if (wheel) wheel->localRotation = glm::normalize(wheel->localRotation * turn);
    }
}

void CarController::SpeedCamControl() {
    if (!isPlayer) return;
    // The camera sits at -4.5 when the car stands and one unit further back, at -5.5, at top speed
    // with the big boost (290 / 290).
    camZ_ = chaseCamBaseZ - overallSpeed_ / (maxSpeed + bigBoostSpeed_);
    if (cam) cam->transform()->localPosition.z = camZ_;
}

// The events a car listens to depend on the race: one player, or which of the two split-screen cars.
void CarController::SubscribeInput() {
    subscribedAs_ = 0;
    if (!racingControls_) return;
    // In a one-player race this branch takes in the opponents as well, which is why the handlers
    // test isPlayer before they act.
    if (!SplitScreen() || splitScreenPlayerNum == 1) {
        racingControls_->OnSpinPressed.Add(this, &CarController::RacingControls_OnSpinPressed);
        racingControls_->OnBoostPressed.Add(this, &CarController::RacingControls_OnBoostPressed);
        racingControls_->OnPowerplayPressed.Add(this, &CarController::RacingControls_OnPowerplayPressed);
        // The choice is remembered because the split-screen setting in the save record could
        // differ by the time the car is switched off, and the handlers must come off the events
        // they were added to.
        subscribedAs_ = 1;
    } else if (splitScreenPlayerNum == 2) {
        racingControls_->OnSpin2Pressed.Add(this, &CarController::RacingControls_OnSpinPressed);
        racingControls_->OnBoost2Pressed.Add(this, &CarController::RacingControls_OnBoostPressed);
        racingControls_->OnPowerplay2Pressed.Add(this, &CarController::RacingControls_OnPowerplayPressed);
        subscribedAs_ = 2;
    }
}

void CarController::UnsubscribeInput() {
    // The input object is long-lived, but do not reach one that has gone since activation.
    RacingControls* controls = RacingControls::instance == racingControls_ ? racingControls_ : nullptr;
    if (controls && subscribedAs_ == 1) {
        controls->OnSpinPressed.Remove(this, &CarController::RacingControls_OnSpinPressed);
        controls->OnBoostPressed.Remove(this, &CarController::RacingControls_OnBoostPressed);
        controls->OnPowerplayPressed.Remove(this, &CarController::RacingControls_OnPowerplayPressed);
    } else if (controls && subscribedAs_ == 2) {
        controls->OnSpin2Pressed.Remove(this, &CarController::RacingControls_OnSpinPressed);
        controls->OnBoost2Pressed.Remove(this, &CarController::RacingControls_OnBoostPressed);
        controls->OnPowerplay2Pressed.Remove(this, &CarController::RacingControls_OnPowerplayPressed);
    }
    subscribedAs_ = 0;
}

void CarController::HideStartObjects() {
    SetActiveOne(ExplosionParticles, false);
    SetActiveAll(brakeLights, false);
    SetActiveAll(wheelBurns, false);
    SetActiveOne(TriggerSpriteGo, false);
    SetEdgeSparks(false, false);
}

void CarController::SetEdgeSparks(bool left, bool right) {
    SetActiveOne(extremeLeftHitParticles, left);
    SetActiveOne(extremeRightHitParticles, right);
}

bool CarController::SplitScreen() const { return saveState_ && saveState_->splitScreenPlay; }

// The boost look is a luxury: only for a person's car, with effects on and a quality above 2.
void CarController::ApplyBoostLook() {
    constexpr int boostLookMinQuality = 3;
    if (!isPlayer || !effectsOn || !saveState_ || saveState_->qualityLev < boostLookMinQuality) return;
    SetProfile(1);
}

void CarController::PutNormalLook() { SetProfile(0); }

void CarController::SetProfile(size_t index) {
    // An index beyond the list or an empty entry leaves the present look in place.
    if (!volume || index >= volumeProfiles.size() || !volumeProfiles[index]) return;
    volume->profile = volumeProfiles[index];
}

void CarController::SetMeterFill(float fill) {
    if (boostFillImg) boostFillImg->fillAmount = fill;
}

void CarController::SetFieldOfView(float degrees) {
    if (cam) cam->fieldOfView = degrees;
}

// The clamp makes a ramp that overshoots its last frame land on its end: Lerp(0, 250, 1.002) is
// 250 itself, which the steady-speed test in CarSpeed relies on.
float CarController::Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

glm::vec3 CarController::Lerp(glm::vec3 from, glm::vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

void CarController::PlaySound(AudioSource* sound) {
    if (sound) sound->Play();
}

void CarController::PlayEffect(ParticleEffect* effect) {
    if (effect) effect->Play();
}

void CarController::StopEffect(ParticleEffect* effect) {
    if (effect) effect->Stop();
}

void CarController::SetActiveOne(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void CarController::PlayAll(const std::vector<ParticleEffect*>& effects) {
    for (ParticleEffect* effect : effects) PlayEffect(effect);
}

void CarController::StopAll(const std::vector<ParticleEffect*>& effects) {
    for (ParticleEffect* effect : effects) StopEffect(effect);
}

void CarController::SetActiveAll(const std::vector<GameObject*>& objects, bool active) {
    for (GameObject* object : objects) SetActiveOne(object, active);
}

}  // namespace qv
