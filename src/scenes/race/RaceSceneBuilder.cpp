/*
 * Assembles a whole race in one pass, with the work in the helpers and the order of calls in
 * BuildRaceScene. The track comes first, then the items placed on it, then the screen, then the
 * cars, which need the path and the touch field. The results travel between steps as small structs
 * of pointers, and WireRaceManager hands them to the race manager once they exist. A split-screen
 * race is told from a one-player race by the second car's pointers, which stay unset when there is
 * no such car.
 */
#include "scenes/race/RaceSceneBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/ParticleSettings.h"
#include "engine/audio/AudioSource.h"
#include "frontend/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "fx/ControlSoundEffect.h"
#include "fx/ObjectsPooler.h"
#include "race/car/AutoPilot.h"
#include "race/car/CarController.h"
#include "race/car/DesktopSteering.h"
#include "race/car/SplitScreenKeys.h"
#include "race/flow/RaceLooks.h"
#include "race/flow/RaceManager.h"
#include "race/sets/AnimationTrigger.h"
#include "race/flow/SkidMarkManager.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"
#include "scenes/race/RaceLooks.h"
#include "scenes/GameData.h"
#include "scenes/Singletons.h"
#include "scenes/race/FinishObjects.h"
#include "scenes/race/PauseOverlay.h"
#include "scenes/race/TrackDecorations.h"
#include "scenes/RunOptions.h"
#include "scenes/race/RaceCars.h"
#include "scenes/race/RaceObserver.h"
#include "scenes/race/RaceScreen.h"
#include "scenes/race/SetPieces.h"
#include "scenes/race/TutorialPrompts.h"
#include "scenes/race/TrackBuilder.h"
#include "scenes/race/TrackItems.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

constexpr float kGridRowSpacing = 9.0f;  // path units between start rows

// Wakes right after the record and before anything of the race, and puts the scene's mode in
// the record as the menu does, so a race reached straight from the command line is raced in
// the mode of its scene.
class RaceModeSetting : public Behaviour {
public:
    // Filled in after the component has been added, so the value counts only if Awake runs later
    // than that assignment.
    bool splitScreen = false;

    void Awake() override {
        if (SaveManager::instance) SaveManager::instance->state->splitScreenPlay = splitScreen;
    }
};
constexpr int kSkidMarkPoolSize = 48;
constexpr float kTruckBlastScale = 2.2f;

// Serves twice: it makes the hidden template and is also given to the pool entry as the function
// that makes marks. The static mesh and material are built on the first call and shared by the
// marks after it, so changing the material changes them all.
GameObject* MakeSkidMark(Transform* parent) {
    static const auto mesh = MeshBuilder::Quad({0.45f, 1.1f});
    static const auto material = [] {
        auto m = Material::Create("SkidMark", {0.05f, 0.05f, 0.05f, 0.55f}, 0, 0.1f);
        m->blend = BlendMode::Transparent;
        m->doubleSided = true;
        return m;
    }();
    GameObject* go = GameObject::Create("SkidMark", parent);
    go->AddComponent<MeshRenderer>(mesh, material);
    return go;
}

// The skid mark has to stay the first entry of the first group, because BuildRaceScene takes the
// template from there and gives it to the cars' skid mark managers.
ObjectsPooler* BuildPool() {
    GameObject* poolGo = GameObject::Create("ObjectsPooler");
    auto* pool = poolGo->AddComponent<ObjectsPooler>();
    GameObject* skidTemplate = MakeSkidMark(poolGo->transform);
    // The template is only a pattern for the pool, so it is hidden and never shows as a mark lying
    // at the origin.
    skidTemplate->SetActive(false);
    pool->poolGroups.push_back({"Effects", {PoolEntry{skidTemplate, kSkidMarkPoolSize, true, MakeSkidMark}}});
    return pool;
}

// A truck by the road that power play sets off: it jumps, rolls onto the road and burns,
// and while it burns the flames wreck whoever drives into them.
TruckExplode* BuildTruck(GameObject* stand, float side, bool armed) {
    // Static, so the trucks of a scene share three materials instead of making a set each.
    static const auto cabMat = Material::Create("TruckCab", {0.9f, 0.55f, 0.1f, 1}, 0.4f, 0.6f);
    static const auto boxMat = Material::Create("TruckBox", {0.85f, 0.87f, 0.9f, 1}, 0.2f, 0.5f);
    static const auto tyreMat = Material::Create("TruckTyre", {0.08f, 0.08f, 0.08f, 1}, 0, 0.2f);
    // Two nested objects split the work: the clip moves and turns the outer TruckModel, while the
    // inner Body keeps the 1/100 scale that truckT works on. Merging them would put the animation
    // and the mirroring on one transform.
    GameObject* pivot = GameObject::Create("TruckModel", stand->transform);
    GameObject* model = GameObject::Create("Body", pivot->transform);
    // The model is authored a hundred times too big and shown at 1/100, the scale the truck
    // mirrors itself with.
    model->transform->localScale = glm::vec3(0.01f);
    // Takes sizes and places in world-sized units and enlarges both by 100 to cancel the body's
    // 1/100. The cab at z 4.2 gets a local z of 420, which the body brings back to 4.2.
    auto part = [&](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::vec3 at) {
        GameObject* go = GameObject::Create(name, model->transform);
        go->transform->localPosition = at * 100.0f;
        go->transform->localScale = glm::vec3(100.0f);
        go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    };
    part("Cab", MeshBuilder::Box({2.6f, 2.6f, 2.4f}), cabMat, {0, 1.7f, 4.2f});
    part("Box", MeshBuilder::Box({2.8f, 3.2f, 7.0f}), boxMat, {0, 2.0f, -0.8f});
    for (float z : {4.0f, 1.0f, -3.0f})
        for (float x : {-1.3f, 1.3f}) part("Tyre", MeshBuilder::Cylinder(0.55f, 0.5f, 12), tyreMat, {x, 0.55f, z});

    // A child of the stand and not of the moving model, so the fire neither jumps nor rolls with
    // the truck. Its x of -side * 7 is the same as the clip's last position key: with side 1 the
    // truck lands at -7, where the fire is waiting. Change the two together.
    GameObject* fire = GameObject::Create("ExplosionObstacle", stand->transform);
    fire->transform->localPosition = {-side * 7.0f, 0, 0};
    auto* box = fire->AddComponent<BoxCollider>(glm::vec3(0, 2, 0), glm::vec3(9, 4, 6));
    box->isTrigger = true;
    ParticleSettings flames = ParticleSettings::Flames();
    flames.playOnAwake = true;
    flames.size *= 3.0f;
    flames.boxSize = {8, 1, 5};
    flames.shape = ParticleShape::Box;
    flames.emissionRate *= 4;
    fire->AddComponent<ParticleEffect>(flames);
    BuildExplosion("Blast", fire->transform, {0, 1.5f, 0}, kTruckBlastScale);
    // Hidden last, once the flames and the blast are under it, so that the Burn event sets off
    // flames, blast and trigger box together by showing this one object.
    fire->SetActive(false);

    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Parked", nullptr);
    // The truck is highest at 0.6 and lands at 1.2, half rolled over by 180 degrees. The fire
    // starts at 0.9, before the landing, and goes out at 7.0, so it burns for 6.1 of clip time,
    // long after the last movement key.
    auto clip = std::make_shared<AnimationClip>("Explode");
    clip->AddKey("TruckModel", TransformProperty::Position, 0, {0, 0, 0});
    clip->AddKey("TruckModel", TransformProperty::Position, 0.6f, {-side * 4.0f, 6, 0});
    clip->AddKey("TruckModel", TransformProperty::Position, 1.2f, {-side * 7.0f, 0.8f, 0});
    clip->AddKey("TruckModel", TransformProperty::EulerAngles, 0, {0, 0, 0});
    clip->AddKey("TruckModel", TransformProperty::EulerAngles, 1.2f, {0, 40, side * 180});
    clip->AddEvent({0.9f, "Burn"});
    clip->AddEvent({7.0f, "BurnOut"});
    controller->defaultState = controller->AddState("Explode", clip);
    auto* anim = stand->AddComponent<Animator>();
    anim->controller = controller;
    // Handlers are found by name, so these strings must match the clip's events. The fire is
    // captured by pointer, which holds as long as it lives under the same stand as the animator.
    anim->AddEventHandler("Burn", [fire](const AnimationEvent&) { fire->SetActive(true); });
    anim->AddEventHandler("BurnOut", [fire](const AnimationEvent&) { fire->SetActive(false); });

    auto* truck = stand->AddComponent<TruckExplode>();
    truck->truckT = model->transform;
    truck->anim = anim;
    truck->triggerActive = armed;
    return truck;
}

void BuildTrucks(const TrackData& track, const BuiltItems& items, GameObject* trackRoot) {
    auto* manager = trackRoot->AddComponent<TriggerManager>();
    (void)manager;
    // Counts trucks alone, not items: the nth item of kind Truck goes with the nth stand, so
    // items.trucks must be in track order. A truck entry with no stand left is skipped.
    size_t k = 0;
    for (const TrackItem& item : track.items) {
        if (item.kind != "Truck" || k >= items.trucks.size()) continue;
        // Reduces the item's place across the road to a sign. A truck at lateral -12 gets side -1,
        // so its landing x of -side * 7 comes to +7; a lateral of exactly 0 counts as side 1.
        BuildTruck(items.trucks[k++], item.lateral < 0 ? -1.0f : 1.0f, item.armed);
    }
}

struct Field {
    RaceCar player;
    std::vector<RaceCar> opponents;
    RaceCar second;  // split screen
};

// A split-screen race returns early with two player cars and no opponents. Otherwise second is
// left as it was made, and later steps test its pointers to see which kind of race this is.
Field BuildField(const SceneListing& entry, const BuiltTrack& built, const RaceScreen& screen) {
    Field field;
    GameObject* cars = GameObject::Create("Cars");
    const TrackData& track = entry.track;
    if (entry.splitScreen) {
        // Both cars start level, 4 to either side of the middle. Only the first gets the touch
        // field, as the second is driven by buttons or keys.
        field.player = BuildRaceCar({"PlayerCar", true, 1, track.startDistance, -4, built.path, screen.touchField}, cars);
        field.second = BuildRaceCar({"PlayerCar2", true, 2, track.startDistance, 4, built.path, nullptr}, cars);
        return field;
    }
    field.player = BuildRaceCar({"PlayerCar", true, 0, track.startDistance, track.playerLane, built.path,
                                 screen.touchField}, cars);
    for (size_t i = 0; i < track.opponentLanes.size(); ++i) {
        // Opponents start ahead of the player, two to a row number, with the first of a pair at
        // 0.6 of the distance. For i = 0 to 3 that gives 5.4, 9, 10.8 and 18 path units. The
        // integer division i / 2 is meant: it gives both cars of a pair the same row number.
        const float row = static_cast<float>(i / 2 + 1) * kGridRowSpacing * (i % 2 ? 1.0f : 0.6f);
        field.opponents.push_back(BuildRaceCar({"Opponent" + std::to_string(i + 1), false, 0,
                                                track.startDistance + row, track.opponentLanes[i], built.path, nullptr},
                                               cars));
    }
    return field;
}

void WireRaceManager(RaceManager& rm, const SceneListing& entry, const BuiltTrack& built, const RaceScreen& screen,
                     const Field& field, const FinishObjects& finish, PostProcessVolume* volume) {
    rm.isTutorial = entry.tutorial;
    rm.volume = volume;
    // The order is part of the meaning: the normal look is at index 0 and the boost look at index
    // 1.
    rm.volumeProfiles = {RaceLooks::Normal(), RaceLooks::Boost()};
    // The cars are passed as one group, found through the parent of the player's root, so the
    // player's car has to sit under the common Cars object.
    rm.trackGos = {built.root, field.player.root->transform->parent()->gameObject, screen.canvas};
    rm.finishGos = {finish.screen, finish.podium};
    rm.cinematicGo = screen.cinematicGo;
    rm.controlsGo = screen.controlsGo;
    rm.FCUIGo = screen.FCUIGo;
    rm.finishSound = finish.finishSound;
    rm.cameraShake = field.player.cameraShake;
    rm.playerController = field.player.controller;
    // The player goes in first, then the opponents in grid order. carControllers leaves the player
    // out, so carControllers[i] belongs to pathFollower[i + 1]. The distances in the run's report
    // follow this order too.
    rm.pathFollower.push_back(field.player.follower);
    for (const RaceCar& c : field.opponents) {
        rm.carControllers.push_back(c.controller);
        rm.pathFollower.push_back(c.follower);
    }
    // Filled only for two players; in a one-player race ssPlayerControllers is left alone.
    if (field.second.controller) {
        rm.ssPlayerControllers = {field.player.controller, field.second.controller};
        rm.pathFollower.push_back(field.second.follower);
    }
    rm.placeText = screen.placeText;
    rm.speedText = screen.speedText;
    rm.boostFillImg = screen.boostFillImg;
    rm.mirror = entry.mirror;
    // A mirrored race shows the world in a mirror: the player's camera is flipped, and the
    // race manager turns the steering round to match.
    for (const RaceCar* c : {&field.player, &field.second}) {
        if (c->camera) rm.gosToMirror.push_back(c->camera->transform());
    }
    // The listeners keep a reference to the manager and not a copy, so the manager must outlive
    // any press of these buttons.
    screen.backButton->onClick.AddListener([&rm] { rm.OnClickBack(); });
    if (screen.homeButton) screen.homeButton->onClick.AddListener([&rm] { rm.OnClickHome(); });
}

// Where an object stands across the road, as the race has set it out (a mirrored boost sits
// on the other side from its track entry).
float LateralOf(const SplinePath& path, float distance, const GameObject* go) {
    // Turning the offset from the road's middle back by the road's own rotation leaves the
    // sideways distance in x. An object 3 units along the road's right axis gives 3, whichever way
    // the road heads there.
    const RoadPose middle = PoseOnRoad(path, distance, 0);
    return (glm::inverse(middle.rotation) * (go->transform->position() - middle.position)).x;
}

// The pick-ups and ramps to take and the obstacles to miss, in the order of the track.
std::vector<AutoPilotMark> AutoPilotMarks(const TrackData& track, const BuiltTrack& built, const BuiltItems& items) {
    const SplinePath& path = *built.path->path;
    std::vector<AutoPilotMark> marks;
    // One cursor for each list, moved on only when an item of that kind is used, so each list must
    // keep the track's order. An item whose list has run out gets no mark, and kinds not named
    // below are passed over.
    size_t pickUp = 0, ramp = 0, obstacle = 0;
    auto mark = [&](const TrackItem& item, bool wanted, GameObject* go) {
        marks.push_back({item.distance, LateralOf(path, item.distance, go), wanted, go});
    };
    for (const TrackItem& item : track.items) {
        if (item.kind == "Boost" && pickUp < items.pickUps.size()) {
            mark(item, true, items.pickUps[pickUp++]);
        } else if (item.kind.find("Ramp") != std::string::npos && ramp < items.ramps.size()) {
            // Matched by a part of the name, so any kind with Ramp in it draws from the one ramp
            // list, whereas boosts and obstacles need the exact kind.
            mark(item, true, items.ramps[ramp++]);
        } else if (item.kind == "ExplosionObstacle" && obstacle < items.obstacles.size()) {
            mark(item, false, items.obstacles[obstacle++]);
        }
    }
    return marks;
}

void AddPlayerDriving(const SceneListing& entry, const BuiltTrack& built, const BuiltItems& items, const RaceCar& player,
                      const RaceScreen& screen) {
    // Split screen is settled first, so autoplay has no effect there; in a one-player race
    // autoplay wins over the desktop controls. That way one driver at most is added to feed the
    // touch field.
    if (entry.splitScreen) {
        if (RunOptions::desktopControls) screen.controlsGo->AddComponent<SplitScreenKeys>()->trackUi = screen.trackUi;
        return;
    }
    if (RunOptions::autoplay) {
        auto* pilot = player.root->AddComponent<AutoPilot>();
        pilot->car = player.controller;
        pilot->touchField = screen.touchField;
        pilot->marks = AutoPilotMarks(entry.track, built, items);
    } else if (RunOptions::desktopControls) {
        player.root->AddComponent<DesktopSteering>()->touchField = screen.touchField;
    }
}

// The first player gets the half from 0.5 up and the second the half below it, in line with the
// heights of their button sets on the race screen.
void SplitViews(const Field& field) {
    if (!field.second.camera) return;
    field.player.camera->rect = {0, 0.5f, 1, 0.5f};
    field.second.camera->rect = {0, 0, 1, 0.5f};
}

}  // namespace

void BuildRaceScene(Scene&, const SceneListing& entry) {
    // Coming from the menu the record already exists and is kept; only a race started directly has
    // to make it.
    if (!SaveManager::instance) CreateLongLivedSingletons();
    GameObject::Create("RaceMode")->AddComponent<RaceModeSetting>()->splitScreen = entry.splitScreen;
    // Made first, so it is the race's instance before any car wakes and looks for it.
    auto* rm = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
    // The order down to the set pieces follows the data: items need the built track, and trucks,
    // boost markers and set pieces need the items.
    const BuiltTrack built = BuildTrack(entry.track, entry.theme);
    const BuiltItems items = BuildTrackItems(entry.track, built);
    BuildTrucks(entry.track, items, built.root);
    BuildBoostMarkers(items);
    BuildLake(entry.track, built);
    const std::vector<AnimationTrigger*> setPieces = BuildSetPieces(entry.track, entry.theme, built, items);
    GameObject* effects = GameObject::Create("ScreenEffects");
    auto* volume = effects->AddComponent<PostProcessVolume>();
    volume->profile = RaceLooks::Normal();

    // Built before the cars because the player's car is given the screen's touch field, and before
    // the prompts because they hang on its buttons.
    const RaceScreen screen = BuildRaceScreen(entry.tutorial);
    if (entry.tutorial) BuildTutorialPrompts(entry.track, built, screen);
    const Field field = BuildField(entry, built, screen);
    SplitViews(field);
    if (!entry.splitScreen && !entry.tutorial) BuildRearMirror(field.player, screen);
    const FinishObjects finish = BuildFinishObjects(entry);
    ObjectsPooler* pool = BuildPool();
    GameObject* skidTemplate = pool->poolGroups.front().entries.front().obj;
    // The second car's root is null in a one-player race, hence the test; opponents are always
    // whole cars and need none.
    for (const RaceCar* c : {&field.player, &field.second}) {
        if (c->root) c->root->GetComponent<SkidMarkManager>()->skidMarkGo = skidTemplate;
    }
    for (const RaceCar& c : field.opponents) c.root->GetComponent<SkidMarkManager>()->skidMarkGo = skidTemplate;

    // Comes after everything it points at has been built, since it copies the pointers as they are
    // at this moment.
    WireRaceManager(*rm, entry, built, screen, field, finish, volume);
    finish.Wire(*rm);
    // The autopilot's marks are measured from where the items stand now, so a step that moves
    // items has to come before this one.
    AddPlayerDriving(entry, built, items, field.player, screen);
    // The player's car sounds drop in pitch through a set piece's slow motion.
    for (AnimationTrigger* trigger : setPieces) {
        for (AudioSource* sound : field.player.root->GetComponentsInChildren<AudioSource>(true)) {
            // The engine sound is left out, so the triggers do not change its pitch. Every set
            // piece gets the same sounds.
            if (sound != field.player.controller->engineSound) trigger->changePitchSounds.push_back(sound);
        }
    }
    // The opponents' sounds follow any change of speed on their own; their engines set their
    // own pitch from their speed.
    for (const RaceCar& c : field.opponents) {
        for (AudioSource* sound : c.root->GetComponentsInChildren<AudioSource>(true)) {
            // One effect for each sound, placed on the sound's own object and pointed at it, so
            // several sounds on a car are handled separately.
            if (sound != c.controller->engineSound) sound->gameObject->AddComponent<ControlSoundEffect>()->soundEffect = sound;
        }
    }
    BuildPauseOverlay();
    auto* observer = GameObject::Create("RaceObserver")->AddComponent<RaceObserver>();
    // Until this is set the observer's Update and Report do nothing.
    observer->raceManager = rm;
    observer->finishScreen = finish.screen;
}

}  // namespace qv
