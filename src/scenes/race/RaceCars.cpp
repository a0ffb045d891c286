#include "scenes/race/RaceCars.h"

#include <glm/gtc/constants.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/ParticleSettings.h"
#include "engine/audio/AudioSource.h"
#include "frontend/GameMix.h"
#include "frontend/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "fx/ContactShadow.h"
#include "race/car/CarLooks.h"
#include "scenes/race/RaceLooks.h"
#include "garage/CarModelFactory.h"
#include "garage/GameCarModel.h"
#include "garage/LaterSoftDot.h"
#include "race/car/CarController.h"
#include "race/flow/CameraShake.h"
#include "race/flow/CarExplodeParts.h"
#include "race/flow/SkidMarkManager.h"

namespace qv {

namespace {

constexpr float kOpponentEngineVolume = 0.12f;  // six engines at once would drown the player's
// The opponents' launches, boosts and landings sit behind the player's: the whole field
// launches on the same sample, and at the player's level it would pass full scale.
constexpr float kOpponentEffectsScale = 0.25f;
constexpr float kCameraHeight = 2.0f;
constexpr float kCameraPitchDegrees = 9.0f;
// The shake node sits behind and above the car, so the chase distance the car sets is added on.
constexpr glm::vec3 kRigOffset{0, 1.4f, -2.6f};
constexpr float kRampJumpSeconds = 1.0f;       // the car is in the air this long
constexpr float kLandingSkidSeconds = 0.35f;   // real time
constexpr float kContactShadowAlpha = 0.55f;
constexpr float kSmokeHeight = 0.3f;  // of the tyre smoke's emitters above the road
constexpr float kContactShadowLift = 0.03f;    // above the road, under the tyres
constexpr glm::vec3 kContactShadowSize{2.9f, 1, 5.4f};

AudioSource* Sound(GameObject* car, std::string_view clip, float volume = 1.0f, bool loop = false) {
    GameObject* go = GameObject::Create(std::string(clip) + "Sound", car->transform);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = SoundBank::Shared().Find(clip);
    s->volume = volume;
    s->loop = loop;
    return s;
}

ParticleEffect* Effect(const char* name, Transform* parent, ParticleSettings settings, glm::vec3 at,
                       glm::vec3 euler = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = at;
    go->transform->SetLocalEulerAngles(euler);
    return go->AddComponent<ParticleEffect>(settings);
}

// Flames out of the exhausts while a boost runs: long, hot at the pipe and quick to die.
ParticleSettings ExhaustFlames(float scale) {
    ParticleSettings s = ParticleSettings::Flames();
    s.size *= scale;
    s.speed = glm::vec2(4.0f, 6.5f) * scale;
    s.lifetime = {0.16f, 0.28f};
    s.endSize = 0.45f;
    s.startColor = {1.0f, 0.78f, 0.4f, 0.9f};
    s.endColor = {1.0f, 0.2f, 0.03f, 0};
    s.gravity = {0, 0.5f, 0};
    s.emissionRate = 140 * scale;
    s.stretch = 0.03f;
    return s;
}

// A holder object that shows a looping effect while it is active.
GameObject* EffectObject(const char* name, Transform* parent, ParticleSettings settings, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = at;
    settings.playOnAwake = true;
    go->AddComponent<ParticleEffect>(settings);
    go->SetActive(false);
    return go;
}

// The model's jumps ("flatspin", "leftspin", "rightspin") and the two start-camera swoops.
std::shared_ptr<AnimatorController> CarAnimations(bool withCamera) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("startcam");
    for (const char* t : {"flatspin", "leftspin", "rightspin"}) c->AddTrigger(t);
    // The race opens in Entry, swoops in once by "startcam", then rests in Idle; jumps come from anywhere.
    const int entry = c->AddState("Entry", nullptr);
    const int idle = c->AddState("Idle", nullptr);
    c->defaultState = entry;
    struct Jump {
        const char* trigger;
        glm::vec3 spin;
    } jumps[] = {{"flatspin", {-360, 0, 0}}, {"leftspin", {0, -360, 0}}, {"rightspin", {0, 360, 0}}};
    for (const Jump& j : jumps) {
        auto clip = std::make_shared<AnimationClip>(j.trigger);
        clip->AddKey("CarModel", TransformProperty::Position, 0, {0, 0, 0});
        clip->AddKey("CarModel", TransformProperty::Position, kRampJumpSeconds * 0.5f, {0, 4.5f, 0});
        clip->AddKey("CarModel", TransformProperty::Position, kRampJumpSeconds, {0, 0, 0});
        clip->AddKey("CarModel", TransformProperty::EulerAngles, 0, {0, 0, 0});
        clip->AddKey("CarModel", TransformProperty::EulerAngles, kRampJumpSeconds, j.spin);
        clip->AddEvent({kRampJumpSeconds, "AddSkidMarks", kLandingSkidSeconds});
        const int state = c->AddState(j.trigger, clip);
        c->AddTransition({AnimatorTransition::anyState, state, {{j.trigger, ConditionMode::If}}});
        c->AddTransition({state, idle, {}, true, 1.0f});
    }
    if (withCamera) {
        const glm::vec3 from[] = {{7, 2.5f, 14}, {-6, 9, 6}};
        for (int k = 0; k < 2; ++k) {
            auto clip = std::make_shared<AnimationClip>("StartCam" + std::to_string(k + 1));
            const std::string rig = "CamParent/CinematicCam";
            clip->AddKey(rig, TransformProperty::Position, 0, from[k]);
            clip->AddKey(rig, TransformProperty::Position, 2.8f, {0, 0, 0});
            clip->AddKey(rig, TransformProperty::EulerAngles, 0, {k == 0 ? 10.0f : 35.0f, k == 0 ? -150.0f : 40.0f, 0});
            clip->AddKey(rig, TransformProperty::EulerAngles, 2.8f, {0, 0, 0});
            const int state = c->AddState(clip->name, clip);
            c->AddTransition({entry, state, {{"startcam", ConditionMode::Equals, k + 1}}});
            c->AddTransition({state, idle, {}, true, 1.0f});
        }
    }
    return c;
}

// The chase camera: camParent turns for the action cameras, cinematicCam glides for the
// cinematic moves, the shake node jitters, and the camera's own z is the chase distance.
void BuildCameraRig(RaceCar& car, CarController& cc, Transform* container) {
    GameObject* camParent = GameObject::Create("CamParent", container);
    GameObject* cinematic = GameObject::Create("CinematicCam", camParent->transform);
    GameObject* shake = GameObject::Create("Shake", cinematic->transform);
    shake->transform->localPosition = kRigOffset;
    GameObject* camGo = GameObject::Create("Camera", shake->transform);
    camGo->tag = "MainCamera";
    camGo->transform->localPosition = {0, kCameraHeight, -4.5f};
    camGo->transform->SetLocalEulerAngles({kCameraPitchDegrees, 0, 0});
    car.camera = camGo->AddComponent<Camera>();
    car.camera->farClipPlane = 1400;
    car.cameraShake = shake->AddComponent<CameraShake>();
    car.cameraShake->camTransform = shake->transform;
    cc.camParent = camParent->transform;
    cc.cinematicCam = cinematic->transform;
    cc.cam = car.camera;
}

void WireModel(CarController& cc, const CarModelParts& parts, GameObject* car) {
    cc.carModel = parts.root->transform;
    cc.mainBody = parts.mainBody;
    cc.explodeBody = parts.explodeBody;
    cc.frontWheels = parts.frontWheels;
    cc.wheels = parts.wheels;
    cc.brakeLights = parts.brakeLights;
    cc.wheelBurns = parts.wheelBurns;
    // The centre volume is a body of its own, so what it touches is told to the car it
    // rams (as "ModelCenter") and never to its own car as a second copy of each contact.
    parts.modelCenter->gameObject->AddComponent<Rigidbody>()->isKinematic = true;
    auto* explode = parts.explodeBody->AddComponent<CarExplodeParts>();
    for (size_t i = 0; i < parts.explodeParts.size(); ++i) {
        explode->parts.push_back(parts.explodeParts[i]);
        explode->positions.push_back(parts.explodeParts[i]->localPosition);
        explode->rotations.push_back(parts.explodeParts[i]->localEulerAngles());
        explode->rbs.push_back(parts.explodeBodies[i]);
    }
    auto* skids = car->AddComponent<SkidMarkManager>();
    skids->skidMarkPos = {parts.wheels[2], parts.wheels[3]};
}

void WireEffects(CarController& cc, GameObject* car, Transform* container) {
    const float effects = cc.isPlayer ? 1.0f : kOpponentEffectsScale;
    cc.dragStartSound = Sound(car, SoundBank::dragStart, 0.8f * effects);
    cc.engineSound = Sound(car, SoundBank::engineLoop, cc.isPlayer ? 0.55f : kOpponentEngineVolume, true);
    cc.engineSound->playOnAwake = true;
    cc.roadSmashSound = Sound(car, SoundBank::landing, 0.9f * effects);
    cc.roadSmashSound->outputGroup = GameMix::impactsGroup;
    cc.boostSound = Sound(car, SoundBank::boost, 0.8f * effects);
    cc.pickUpSound = Sound(car, SoundBank::pickUp, 0.8f * effects);
    cc.jumpSound = Sound(car, SoundBank::jump, 0.8f * effects);
    for (float x : {-0.8f, 0.8f}) {
        cc.smokeParticles.push_back(Effect("Smoke", container, TyreSmoke(kSmokeHeight), {x, kSmokeHeight, -1.8f}, {-10, 180, 0}));
        cc.roadImpactParticles.push_back(Effect("Impact", container, ParticleSettings::Sparks(), {x, 0.2f, 0}, {-80, 0, 0}));
        cc.boostParticles.push_back(Effect("Flames", container, ExhaustFlames(1.0f), {x * 0.5f, 0.45f, -2.2f}, {0, 180, 0}));
    }
    cc.boostParticle2 = Effect("MegaFlames", container, ExhaustFlames(1.8f), {0, 0.5f, -2.3f}, {0, 180, 0});
    cc.ExplosionParticles = BuildExplosion("Explosion", container, {0, 1, 0}, 1.0f, effects);
    cc.ExplosionParticles->SetActive(false);
    cc.extremeLeftHitParticles = EffectObject("LeftSparks", container, ParticleSettings::Sparks(), {-1.0f, 0.3f, 0});
    cc.extremeRightHitParticles = EffectObject("RightSparks", container, ParticleSettings::Sparks(), {1.0f, 0.3f, 0});
    cc.boostCollectParticle = Effect("Collect", container, ParticleSettings::Sparks(), {0, 1, 0.5f}, {-90, 0, 0});
    if (cc.isPlayer) cc.speedParticles = Effect("SpeedLines", container, ParticleSettings::SpeedLines(), {0, 1.5f, 12}, {0, 180, 0});
    auto* looks = car->AddComponent<CarLooks>();
    looks->car = &cc;
    GameObject* sprite = GameObject::Create("TriggerSprite", container);
    sprite->transform->localPosition = {0, 3, 0};
    auto glow = Material::Create("TriggerSprite", {1, 0.9f, 0.2f, 1}, 0, 1);
    glow->emissionColor = {1, 0.8f, 0.1f, 1};
    sprite->AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.35f, 10, 8), glow);
    cc.TriggerSpriteGo = sprite;
}

// The patch sits on the road under the container, so it stays on the ground while the body
// jumps or spins above it.
void BuildContactShadow(Transform* container) {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("ContactShadow", MaterialShader::Unlit);
        m->color = {0, 0, 0, kContactShadowAlpha};
        m->blend = BlendMode::Transparent;
        m->mainTexture = LaterSoftDot(64);
        return m;
    }();
    static const std::shared_ptr<Mesh> patch = MeshBuilder::Plane(glm::vec2(1));
    GameObject* go = GameObject::Create("ContactShadow", container);
    go->transform->localPosition = {0, kContactShadowLift, 0};
    go->transform->localScale = kContactShadowSize;
    auto* renderer = go->AddComponent<MeshRenderer>(patch, material);
    renderer->castShadows = false;
    go->AddComponent<ContactShadow>()->shadow = renderer;
}

}  // namespace

RaceCar BuildRaceCar(const RaceCarSetup& setup, GameObject* parent) {
    RaceCar car;
    car.root = GameObject::Create(setup.name, parent->transform);
    car.follower = car.root->AddComponent<TrackPathFollower>();
    car.follower->trackPath = setup.path;
    car.follower->endOfPathInstruction = EndOfPathInstruction::Stop;
    car.follower->distanceTravelled = setup.startDistance;
    car.follower->speed = 0;  // the car sets it every frame; until then it stands
    car.root->AddComponent<Rigidbody>()->isKinematic = true;

    GameObject* container = GameObject::Create("Container", car.root->transform);
    container->transform->localPosition = {setup.lane, 0, 0};
    GameObject* body = GameObject::Create("CarCollider", container->transform);
    body->tag = setup.isPlayer ? "Player" : "Untagged";
    auto* collider = body->AddComponent<BoxCollider>(glm::vec3(0, 0.8f, 0), glm::vec3(2.0f, 1.6f, 4.2f));
    collider->isTrigger = true;

    CarModelOptions modelOptions;
    modelOptions.name = "CarModel";
    modelOptions.parent = container->transform;
    // The second split-screen car drives as a player but is dressed as the second car: the
    // first player's model with a look of its own.
    modelOptions.isPlayer = setup.isPlayer && setup.splitScreenPlayerNum != 2;
    const CarModelParts parts = CarModelFactory::BuildRaceCar(modelOptions);

    auto* cc = car.root->AddComponent<CarController>();
    car.controller = cc;
    cc->isPlayer = setup.isPlayer;
    cc->splitScreenPlayerNum = setup.splitScreenPlayerNum;
    cc->container = container->transform;
    cc->carCollider = collider;
    cc->pathFollower = car.follower;
    cc->touchField = setup.touchField;
    WireModel(*cc, parts, car.root);
    WireEffects(*cc, car.root, container->transform);
    BuildContactShadow(container->transform);
    if (setup.isPlayer) BuildCameraRig(car, *cc, container->transform);

    auto* anim = container->AddComponent<Animator>();
    anim->controller = CarAnimations(setup.isPlayer);
    auto* skids = car.root->GetComponent<SkidMarkManager>();
    anim->AddEventHandler("AddSkidMarks", [skids](const AnimationEvent& e) { skids->AddSkidMarks(e.floatParameter); });
    cc->carAnim = anim;
    return car;
}

}  // namespace qv
