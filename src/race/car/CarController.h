#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Animator;
class AudioSource;
class Camera;
class Collider;
class FixedTouchField;
class Image;
class ParticleEffect;
struct PostProcessProfile;
class PostProcessVolume;
class RaceManager;
class RacingControls;
class SaveState;
class Text;
class TrackPathFollower;

// One car of a race, the player's or an opponent's. The path follower carries the root along
// the track; this behaviour sets the follower's speed from four components and moves
// `container` sideways. Track events, boosts, opponent lane changes and camera moves are
// timed routines of this behaviour.
class CarController : public Behaviour {
public:
    static constexpr float lateralLimit = 8.8f;        // road edge, container units
    static constexpr float pathUnitsPerKph = 0.2f;      // the follower runs at a fifth of the readout
    static constexpr float launchWaitRealSeconds = 3.0f;
    static constexpr float wreckSkipPathUnits = 10.0f;

    // Scene references and settings, set by the race scene builder.
    PostProcessVolume* volume = nullptr;
    std::vector<std::shared_ptr<PostProcessProfile>> volumeProfiles;  // 0 the normal look, 1 the boost look
    AudioSource* dragStartSound = nullptr;
    AudioSource* engineSound = nullptr;
    AudioSource* roadSmashSound = nullptr;
    AudioSource* boostSound = nullptr;
    AudioSource* pickUpSound = nullptr;
    AudioSource* jumpSound = nullptr;
    std::vector<ParticleEffect*> smokeParticles;
    std::vector<ParticleEffect*> roadImpactParticles;
    std::vector<ParticleEffect*> boostParticles;
    ParticleEffect* boostParticle2 = nullptr;
    GameObject* ExplosionParticles = nullptr;
    GameObject* extremeLeftHitParticles = nullptr;
    GameObject* extremeRightHitParticles = nullptr;
    Animator* carAnim = nullptr;
    Transform* carModel = nullptr;
    GameObject* mainBody = nullptr;
    GameObject* explodeBody = nullptr;
    Transform* container = nullptr;
    std::vector<Transform*> frontWheels;
    std::vector<Transform*> wheels;
    std::vector<GameObject*> wheelBurns;
    std::vector<GameObject*> brakeLights;
    Collider* carCollider = nullptr;
    bool isPlayer = false;
    bool invertControls = false;
    Transform* cinematicCam = nullptr;
    Transform* camParent = nullptr;
    Camera* cam = nullptr;
    bool effectsOn = true;
    int splitScreenPlayerNum = 0;
    FixedTouchField* touchField = nullptr;
    TrackPathFollower* pathFollower = nullptr;
    float maxSpeed = 250;
    float acceleration = 4;
    float boostTime = 3;
    float handling = 30;
    float currentSpeed = 0;
    bool instantSpeed = false;
    ParticleEffect* speedParticles = nullptr;
    ParticleEffect* boostCollectParticle = nullptr;
    Image* boostFillImg = nullptr;
    float boostAmt = 0;
    GameObject* TriggerSpriteGo = nullptr;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    // Driving.
    void Move(float speed);
    void CarSpeed();
    void RotateWheels();
    void SpeedCamControl();
    void PlayerInput();
    void PlayerInputSplitScreen();
    Routine Init();
    Routine RaceOff();

    // Power-ups and track events.
    void OnClickBoost();
    void OnClickTrigger();
    void OnClickSpin();
    void StopBoost();
    Routine RampJump(std::string trigger);
    Routine TurnCo(bool right);
    Routine BoostCo();
    Routine Boost2Co();
    Routine BrakeLightCo(float duration);
    Routine CarExplode();
    void RacingControls_OnSpinPressed();
    void RacingControls_OnBoostPressed();
    void RacingControls_OnPowerplayPressed();

    // Opponents.
    Routine AIMove();

    // Camera moves.
    void CinematicCam(float smDelay, float duration, glm::vec3 pos1, glm::vec3 pos2, glm::vec3 rot1, glm::vec3 rot2);
    Routine CinematicCamCo(float smDelay, float duration, glm::vec3 pos1, glm::vec3 pos2, glm::vec3 rot1,
                           glm::vec3 rot2);
    void CarExplodeActionCam();
    Routine CarExplodeActionCamCo();
    Routine FinishActionCamCo();

    // Read by the race screen, the tests and the autopilot.
    float overallSpeed() const { return overallSpeed_; }
    float boostSpeed() const { return boostSpeed_; }
    float turnSpeed() const { return turnSpeed_; }
    float extremeHitsSpeed() const { return extremeHitsSpeed_; }
    float carX() const { return carX_; }
    bool canControl() const { return canControl_; }
    bool isBoost() const { return isBoost_; }
    float camZ() const { return camZ_; }

private:
    // The two targets of an action-camera swing, as local Euler angles of the rig.
    struct CamSwing {
        glm::vec3 out;
        glm::vec3 drift;
    };

    static float Lerp(float from, float to, float t);
    static glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t);
    static void PlaySound(AudioSource* sound);
    static void PlayEffect(ParticleEffect* effect);
    static void StopEffect(ParticleEffect* effect);
    static void SetActiveOne(GameObject* object, bool active);

    bool SplitScreen() const;
    void SetProfile(size_t index);
    void ResetCinematicCam();
    void SetEdgeSparks(bool left, bool right);
    void HideStartObjects();
    void SetYaw(Transform* node, float degrees);
    void SetDriftAngle(float degrees);
    void StartBoost(float speed);
    void ShowBoostPhase(float meterFrom, float t);
    void ShowBoostDecay(float t);
    void EndBoost();
    void EmptyMeter();
    void CountRampJump();
    void Wreck();
    void MoveAhead();
    void Respawn();
    void SetRigRotation(glm::vec3 euler);
    CamSwing BeginActionCam();

    void SubscribeInput();
    void UnsubscribeInput();
    void ApplyBoostLook();
    void PutNormalLook();
    void SetMeterFill(float fill);
    void SetFieldOfView(float degrees);
    void PlayAll(const std::vector<ParticleEffect*>& effects);
    void StopAll(const std::vector<ParticleEffect*>& effects);
    void SetActiveAll(const std::vector<GameObject*>& objects, bool active);
    void PlayErrorClick();
    void OnBoostPickUp(GameObject& pickUp);
    void OnKnockDown(Collider& other);
    void OnFinishLine();
    bool PlayerLeads() const;

    float camZ_ = 0;
    Text* speedText_ = nullptr;
    bool isBoost_ = false;
    bool smallBoostRuns_ = false;  // a small boost is in its boost phase or decay
    RacingControls* racingControls_ = nullptr;
    std::shared_ptr<SaveState> saveState_;  // kept alive like the record it was taken from
    RaceManager* raceManager_ = nullptr;
    float overallSpeed_ = 0;
    float boostSpeed_ = 0;
    float turnSpeed_ = 0;
    float extremeHitsSpeed_ = 0;
    float wheelRotSpeed_ = 0;
    float carX_ = 0;
    bool canControl_ = false;
    float accSensitivity_ = 4;
    float smallBoostSpeed_ = 30;
    float bigBoostSpeed_ = 40;
    float cs_ = 0;
    float moveSensitivity_ = 15;
    RoutineHandle boostCo_;
    int subscribedAs_ = 0;  // the events activation subscribed to: 0 none, 1 the plain ones, 2 player 2's
};

}  // namespace qv
