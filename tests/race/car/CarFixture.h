/*
 * Builds a small race scene for tests: a straight track along z, the widgets the race manager is
 * given, the managers a car reaches through static instances, and as many cars as the test asks
 * for. Build registers the scene and loads it at once, and the load makes the managers, the screen
 * parts and the cars in that order, since each step uses pointers set by the one before. Tests
 * then step frames through the harness, poke a car through car() and read the outcome from rig()
 * and the fixture's pointers, which are null until Build has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/SplinePath.h"
#include "engine/path/TrackPath.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "race/car/CarController.h"
#include "race/car/FixedTouchField.h"
#include "race/car/RacingControls.h"
#include "race/car/TutorialHook.h"
#include "race/flow/RaceLooks.h"
#include "race/flow/RaceManager.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"
#include "state/SaveManager.h"

namespace qv::test {

// What a test car differs in; the rest is the same for every car.
struct CarSetup {
    std::string name = "Car";
    bool isPlayer = true;
    // Sideways place on the road; it goes to the container's local x, while the root stays on the
    // path.
    float laneX = 0;
    float startDistance = 0;  // along the track
    float maxSpeed = 250;
    // A larger value is a slower launch: the ramp takes acceleration x maxSpeed / 100 seconds, so
    // these defaults need 4 x 250 / 100 = 10.
    float acceleration = 4;
    // Seconds of a mega boost; a small boost from a pick-up runs half of it, 1.5 here, and both
    // then decay for a second.
    float boostTime = 3;
    float handling = 30;
    // Takes maxSpeed in one step when the three second start ends, but leaves the car without
    // steering control.
    bool instantSpeed = false;
    int splitScreenPlayerNum = 0;
    bool effectsOn = true;
};

// One car: the root carried by the follower, the container across the road, the body and rig below.
struct CarRig {
    // Plain pointers into the scene, filled by MakeCar. The rig deletes nothing, so a copy refers
    // to the same car.
    GameObject* root = nullptr;
    CarController* car = nullptr;
    TrackPathFollower* follower = nullptr;
    Transform* container = nullptr;
    Transform* carModel = nullptr;
    Transform* frontWheel = nullptr;
    Transform* wheel = nullptr;
    GameObject* mainBody = nullptr;
    GameObject* explodeBody = nullptr;
    GameObject* explosion = nullptr;
    GameObject* leftSparks = nullptr;
    GameObject* rightSparks = nullptr;
    GameObject* brakeLight = nullptr;
    GameObject* wheelBurn = nullptr;
    GameObject* triggerSprite = nullptr;
    // Switched off while the car is wrecked, which is how the tests recognise a wreck.
    BoxCollider* carCollider = nullptr;
    // The box that the knock-down tests hand to another car's OnTriggerEnter.
    BoxCollider* modelCenter = nullptr;
    Transform* camParent = nullptr;
    Transform* cinematicCam = nullptr;
    Camera* cam = nullptr;
    AudioSource* engineSound = nullptr;
    AudioSource* boostSound = nullptr;
    AudioSource* pickUpSound = nullptr;
    AudioSource* jumpSound = nullptr;
    AudioSource* roadSmashSound = nullptr;
    AudioSource* dragStartSound = nullptr;
    ParticleEffect* boostParticles = nullptr;
    ParticleEffect* boostParticle2 = nullptr;
    ParticleEffect* speedParticles = nullptr;
    Animator* anim = nullptr;
};

// Turns a yaw above 180 into its negative equal, so 320 reads as -40 and a test can follow a swing
// through zero with plain min and max. Exactly 180 stays positive.
inline float SignedYaw(const Transform* t) {
    const float y = t->localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// A race scene without the race: a straight track, the race screen's parts, and the singletons a
// car reaches, held on an inactive object so that none of them runs its own set-up.
class CarFixture : public ::testing::Test {
public:
    // Length of one harness frame in seconds, so 180 frames make the three second start. Time
    // tolerances are given as multiples of it.
    static constexpr float frame = 1.0f / 60.0f;

    Harness h;
    GameObject* singletons = nullptr;
    // Borrowed from the save manager, so it is valid only while that manager holds the same state
    // object.
    SaveState* state = nullptr;
    RaceManager* race = nullptr;
    RacingControls* controls = nullptr;
    AudioSource* errorClick = nullptr;
    TruckExplode* truck = nullptr;  // armed, in the track's trigger manager
    TrackPath* track = nullptr;
    PostProcessVolume* volume = nullptr;
    Text* speedText = nullptr;
    Image* meter = nullptr;
    FixedTouchField* touch = nullptr;
    GameObject* controlsGo = nullptr;
    GameObject* cinematicGo = nullptr;
    // Tests compare the volume's profile with these two by pointer, so the very same objects must
    // go into race->volumeProfiles, normal first and boost second.
    std::shared_ptr<PostProcessProfile> normalLook = RaceLooks::Normal();
    std::shared_ptr<PostProcessProfile> boostLook = RaceLooks::Boost();
    // Index i is the car of the i-th setup. Build appends and does not clear, so this holds for
    // one Build per fixture.
    std::vector<CarRig> cars;

    void TearDown() override {
        // Both values are static and outlast the fixture: a hook left set, or the 0.1 time scale
        // of a crash camera, would leak into the next test of the process.
        TutorialHook::clickPerformed = nullptr;
        Time::timeScale = 1;
    }

    // Builds the scene: `before` may change the record and the race before the cars are made.
    void Build(const std::vector<CarSetup>& setups, const std::function<void()>& before = {}) {
        // The setups and the hook are captured by value, so the registered callback does not
        // depend on the caller's arguments staying alive.
        h.world().RegisterScene(0, "CarTest", [this, setups, before](Scene&) {
            MakeSingletons();
            MakeRaceScreen();
            // An empty function tests false and is skipped. It has to run ahead of MakeCar because
            // a car picks its input events by the split screen flag, which some tests set here.
            if (before) before();
            for (const CarSetup& setup : setups) cars.push_back(MakeCar(setup));
        });
        // Tests use the rigs right after Build, so the scene has to be complete when this call
        // returns.
        h.LoadNow(0);
    }

    // at() throws for a car that was not built instead of reading past the end.
    CarRig& rig(size_t i = 0) { return cars.at(i); }
    CarController& car(size_t i = 0) { return *cars.at(i).car; }

    // Frames until the condition holds; the real seconds they took, or -1 past the limit.
    double SecondsUntil(const std::function<bool()>& done, double limitSeconds = 30) {
        // Real time, so a time scale of 0.1 or 0.5 during the wait changes neither the result nor
        // the limit.
        const double start = Time::realtimeAsDouble();
        // Checked before the first frame, so a condition that already holds gives 0. It is called
        // once between frames, which lets tests record peaks or count blinks inside it.
        while (!done()) {
            if (Time::realtimeAsDouble() - start > limitSeconds) return -1;
            h.Frames(1);
        }
        return Time::realtimeAsDouble() - start;
    }

    // A trigger volume of a track object, for handing to OnTriggerEnter.
    BoxCollider* MakeTrigger(const std::string& name) {
        // The name is all that differs between the triggers made here, so it alone decides which
        // event the car starts.
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<BoxCollider>();
        c->isTrigger = true;
        return c;
    }

    static std::shared_ptr<const AudioClip> Clip() {
        // Ten times defaultFrequency samples, so that a sound started by an event is still playing
        // when the test looks a little later.
        return std::make_shared<const AudioClip>("test", std::vector<float>(AudioClip::defaultFrequency * 10, 0.1f));
    }

private:
    void MakeSingletons() {
        singletons = GameObject::Create("Singletons");
        // Has to come before the first AddComponent, or the components would be added to an active
        // object.
        singletons->SetActive(false);
        auto* save = singletons->AddComponent<SaveManager>();
        // The static instances are set by hand here, as the managers' own set-up does not run.
        SaveManager::instance = save;
        state = save->state.get();
        race = singletons->AddComponent<RaceManager>();
        RaceManager::instance = race;
        controls = singletons->AddComponent<RacingControls>();
        RacingControls::instance = controls;
        auto* audio = singletons->AddComponent<AudioManager>();
        AudioManager::instance = audio;
        // Made without a parent, so it sits outside the inactive object and isPlaying() can be
        // tested.
        errorClick = Sound("ErrorClick", nullptr);
        audio->buttonClickError = errorClick;
        auto* trucks = singletons->AddComponent<TriggerManager>();
        TriggerManager::instance = trucks;
        truck = singletons->AddComponent<TruckExplode>();
        // Armed from the start, so a power play has something to explode and truck->explode tells
        // whether it went through.
        truck->triggerActive = true;
        trucks->truckExplodes = {truck};
    }

    void MakeRaceScreen() {
        GameObject* path = GameObject::Create("Track");
        // All points lie on the z axis, so a distance along the track is also a z position and a
        // lane is a plain x.
        track = path->AddComponent<TrackPath>(std::make_shared<SplinePath>(
            std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1000}, {0, 0, 2000}, {0, 0, 3000}}, false));
        volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
        speedText = GameObject::Create("Speed")->AddComponent<Text>();
        meter = GameObject::Create("Meter")->AddComponent<Image>();
        touch = GameObject::Create("TouchField")->AddComponent<FixedTouchField>();
        controlsGo = GameObject::Create("Controls");
        cinematicGo = GameObject::Create("Cinematic");
        // Both start hidden, so a test can see them being switched on: the controls after the
        // start sequence, the cinematic by a crash camera.
        controlsGo->SetActive(false);
        cinematicGo->SetActive(false);
        race->volume = volume;
        race->volumeProfiles = {normalLook, boostLook};
        race->speedText = speedText;
        race->boostFillImg = meter;
        race->controlsGo = controlsGo;
        race->cinematicGo = cinematicGo;
    }

    AudioSource* Sound(const std::string& name, Transform* parent) {
        auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
        s->clip = Clip();
        return s;
    }

    static GameObject* Node(const std::string& name, Transform* parent) { return GameObject::Create(name, parent); }

    CarRig MakeCar(const CarSetup& setup) {
        CarRig r;
        r.root = GameObject::Create(setup.name);
        r.root->AddComponent<Rigidbody>()->isKinematic = true;
        r.follower = r.root->AddComponent<TrackPathFollower>();
        r.follower->trackPath = track;
        r.follower->distanceTravelled = setup.startDistance;
        r.container = Node("Container", r.root->transform)->transform;
        r.container->localPosition.x = setup.laneX;
        MakeBody(r);
        MakeRig(r);
        MakeSounds(r);
        // The controller's fields are still unset at this moment; Wire fills them before the scene
        // callback returns.
        r.car = r.root->AddComponent<CarController>();
        Wire(r, setup);
        return r;
    }

    void MakeBody(CarRig& r) {
        // Parts below carModel swing with the body in a drift, while parts directly below the
        // container, such as the collider and the sparks, only follow the lane.
        r.carModel = Node("CarModel", r.container)->transform;
        r.mainBody = Node("MainBody", r.carModel);
        r.explodeBody = Node("ExplodeBody", r.carModel);
        r.frontWheel = Node("FrontWheel", r.carModel)->transform;
        r.wheel = Node("Wheel", r.carModel)->transform;
        r.explosion = Node("Explosion", r.container);
        r.leftSparks = Node("LeftSparks", r.container);
        r.rightSparks = Node("RightSparks", r.container);
        r.brakeLight = Node("BrakeLight", r.carModel);
        r.wheelBurn = Node("WheelBurn", r.carModel);
        r.triggerSprite = Node("TriggerSprite", r.container);
        r.carCollider = Node("Body", r.container)->AddComponent<BoxCollider>(glm::vec3(0, 0.5f, 0), glm::vec3(2, 1, 4));
        r.carCollider->isTrigger = true;
        r.modelCenter = Node("ModelCenter", r.carModel)->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(1, 1, 1));
        r.modelCenter->isTrigger = true;
        r.boostParticles = Node("BoostParticles", r.container)->AddComponent<ParticleEffect>();
        r.boostParticle2 = Node("MegaBoostParticles", r.container)->AddComponent<ParticleEffect>();
        r.speedParticles = Node("SpeedLines", r.container)->AddComponent<ParticleEffect>();
        r.anim = r.carModel->gameObject->AddComponent<Animator>();
    }

    void MakeRig(CarRig& r) {
        r.camParent = Node("CamParent", r.container)->transform;
        r.cinematicCam = Node("CinematicCam", r.camParent)->transform;
        GameObject* camGo = Node("Camera", r.cinematicCam);
        // The tests measure from this place: an opponent's camera stays at z -5, a player's moves
        // to -4.5 and then back with speed, and y stays 2.
        camGo->transform->localPosition = {0, 2, -5};
        r.cam = camGo->AddComponent<Camera>();
    }

    void MakeSounds(CarRig& r) {
        r.engineSound = Sound("Engine", r.container);
        r.boostSound = Sound("BoostSound", r.container);
        r.pickUpSound = Sound("PickUp", r.container);
        r.jumpSound = Sound("Jump", r.container);
        r.roadSmashSound = Sound("RoadSmash", r.container);
        r.dragStartSound = Sound("DragStart", r.container);
    }

    void Wire(CarRig& r, const CarSetup& setup) {
        CarController& c = *r.car;
        c.isPlayer = setup.isPlayer;
        c.maxSpeed = setup.maxSpeed;
        c.acceleration = setup.acceleration;
        c.boostTime = setup.boostTime;
        c.handling = setup.handling;
        c.instantSpeed = setup.instantSpeed;
        c.splitScreenPlayerNum = setup.splitScreenPlayerNum;
        c.effectsOn = setup.effectsOn;
        // One touch field serves every car of the scene, unlike the sounds and effects, which
        // belong to the single car.
        c.touchField = touch;
        c.pathFollower = r.follower;
        c.container = r.container;
        c.carModel = r.carModel;
        c.mainBody = r.mainBody;
        c.explodeBody = r.explodeBody;
        c.ExplosionParticles = r.explosion;
        c.extremeLeftHitParticles = r.leftSparks;
        c.extremeRightHitParticles = r.rightSparks;
        c.frontWheels = {r.frontWheel};
        // The front wheel is in both lists, so `wheel` is the one to read when only the spin
        // matters.
        c.wheels = {r.wheel, r.frontWheel};
        c.brakeLights = {r.brakeLight};
        c.wheelBurns = {r.wheelBurn};
        c.TriggerSpriteGo = r.triggerSprite;
        c.carCollider = r.carCollider;
        c.camParent = r.camParent;
        c.cinematicCam = r.cinematicCam;
        c.cam = r.cam;
        c.engineSound = r.engineSound;
        c.boostSound = r.boostSound;
        c.pickUpSound = r.pickUpSound;
        c.jumpSound = r.jumpSound;
        c.roadSmashSound = r.roadSmashSound;
        c.dragStartSound = r.dragStartSound;
        c.boostParticles = {r.boostParticles};
        c.boostParticle2 = r.boostParticle2;
        c.speedParticles = r.speedParticles;
        c.carAnim = r.anim;
    }
};

}  // namespace qv::test
