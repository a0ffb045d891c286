/*
 * Stages a built track's moments and its changes from race to race. The entry point at the end
 * makes one root object and a shared set of materials, attaches the variation managers and the
 * landmark sets, then walks the track's items and builds a tower, gantry or firework show for each
 * set piece it recognises. A set piece is a trigger volume across the road plus object groups
 * placed further on; the groups that play later start switched off and are handed to the trigger.
 * Order matters: managers and triggers are attached to a switched-off object, filled, and only
 * then switched on.
 */
#include "scenes/race/SetPieces.h"

#include <algorithm>
#include <random>
#include <string>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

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
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "race/sets/AnimationTrigger.h"
#include "race/sets/BoostManager.h"
#include "race/sets/QuickCinematicManager.h"
#include "race/sets/RampManager.h"
#include "race/sets/SegmentManager.h"
#include "scenes/race/RaceLooks.h"

namespace qv {

namespace {

// With several sets the landmarks interleave, so this is the gap within one set, not between
// neighbouring landmarks of different sets.
constexpr float kLandmarkSpacing = 520.0f;  // path units between a set's landmarks
constexpr float kTriggerDepth = 3.0f;

// Makes a behaviour on an object that is switched off while its fields are filled, so that
// it sees them when it wakes.
template <class T, class Fill>
T* AddFilled(GameObject* go, Fill fill) {
    // The earlier state is put back at the end rather than forced on, so an object that came in
    // switched off stays off. `fill` runs before this returns, which lets callers capture their
    // locals by reference.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    T* behaviour = go->AddComponent<T>();
    fill(*behaviour);
    go->SetActive(wasActive);
    return behaviour;
}

// Lateral runs across the road from its middle, negative on one side and positive on the other,
// and height is measured along the road's own up. The object takes the road's rotation too, so
// children laid out around its origin follow the slope and roll there.
GameObject* Place(const std::string& name, Transform* parent, const SplinePath& path, float distance, float lateral,
                  float height = 0) {
    GameObject* go = GameObject::Create(name, parent);
    const RoadPose pose = PoseOnRoad(path, distance, lateral, height);
    go->transform->SetPosition(pose.position);
    go->transform->SetRotation(pose.rotation);
    return go;
}

// The parts are merged into one mesh when it is first drawn: a run that draws nothing never
// merges them.
GameObject* Model(const std::string& name, Transform* parent, std::vector<MeshPart> parts,
                  std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    // The lambda owns its copy of the parts, since the merge may run long after the caller's
    // vectors are gone.
    auto merged = Mesh::Deferred([parts = std::move(parts)] { return *MeshBuilder::Merge(parts); });
    go->AddComponent<MeshRenderer>(std::move(merged), std::move(material));
    return go;
}

// `euler` is in degrees. The matrices multiply so that a vertex is scaled first, then turned about
// z, x and y in that order, and moved last; scale therefore acts along the shape's own axes,
// before any tilt.
MeshPart Part(std::shared_ptr<const Mesh> mesh, glm::vec3 at, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1), at);
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    return {std::move(mesh), glm::scale(m, scale)};
}

// An upright cylinder standing on its base.
MeshPart Column(float radius, float height, glm::vec3 at, int segments = 10) {
    // The quarter turn about z stands the cylinder up, and half the height is added because the
    // mesh is centred on its origin. A height of 6 at y = 20 is centred at 23 and spans 20 to 26.
    return Part(MeshBuilder::Cylinder(radius, height, segments), at + glm::vec3(0, height * 0.5f, 0), {0, 0, 90});
}

// `settings` comes by value, so forcing playOnAwake leaves the caller's copy alone. `at` is
// relative to the parent, unlike the road distances Place takes.
ParticleEffect* Effect(const std::string& name, Transform* parent, ParticleSettings settings, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform->localPosition = at;
    settings.playOnAwake = true;
    return go->AddComponent<ParticleEffect>(settings);
}

// playOnAwake is off because the source sits on the trigger's object, which is switched on while
// the track is being built, long before the slow motion.
AudioSource* SlowMotionSound(GameObject* go) {
    auto* source = go->AddComponent<AudioSource>();
    source->clip = SoundBank::Shared().Find(SoundBank::slowMo);
    source->outputGroup = GameMix::impactsGroup;
    source->playOnAwake = false;
    source->volume = 0.9f;
    return source;
}

// One instance serves all the set pieces of a build. The renderers share ownership of the
// materials, so they outlive this struct.
struct SetPieceMaterials {
    std::shared_ptr<Material> steel = Material::Create("SetSteel", {0.62f, 0.16f, 0.12f, 1}, 0.7f, 0.5f);
    std::shared_ptr<Material> tank = Material::Create("SetTank", {0.92f, 0.92f, 0.9f, 1}, 0.5f, 0.6f);
    std::shared_ptr<Material> gantry = Material::Create("SetGantry", {0.55f, 0.58f, 0.62f, 1}, 0.8f, 0.6f);
    std::shared_ptr<Material> sign = Material::Create("SetSign", {0.05f, 0.45f, 0.2f, 1}, 0.1f, 0.6f);
};

// The part of a set piece the player's car drives through: a volume across the road.
AnimationTrigger* TriggerAcross(const std::string& name, Transform* parent, const SplinePath& path,
                                const TrackData& track, float distance) {
    GameObject* go = Place(name, parent, path, distance, 0);
    // The box is centred 3 up and is 6 tall, so it reaches from the road surface to 6 above it,
    // and it extends 2 past each road edge: a half width of 8 gives a box 20 wide.
    auto* box = go->AddComponent<BoxCollider>(glm::vec3(0, 3, 0), glm::vec3(track.roadHalfWidth * 2 + 4, 6, kTriggerDepth));
    box->isTrigger = true;
    // Switched off before the trigger is added, and left off: the caller must fill the trigger's
    // fields and then activate the object, or it stays inactive.
    go->SetActive(false);
    return go->AddComponent<AnimationTrigger>();
}

// A water tower by the road: its legs blow and it topples away from the road while the
// camera swings round in front of the car.
AnimationTrigger* BuildTower(GameObject* root, const SplinePath& path, const TrackData& track, const TrackItem& item,
                const SetPieceMaterials& m) {
    // Only the sign of the item's lateral counts, with zero taken as the positive side. The
    // distance from the road is fixed below.
    const float side = item.lateral < 0 ? -1.0f : 1.0f;
    AnimationTrigger* trigger = TriggerAcross("TowerTrigger", root->transform, path, track, item.distance);
    GameObject* stand = Place("Tower", root->transform, path, item.distance + 75, side * (track.roadHalfWidth + 14));

    // Called twice, for the standing tower and the falling one, so the two match exactly and
    // swapping them does not show.
    auto build = [&](const std::string& name, Transform* parent) {
        GameObject* tower = GameObject::Create(name, parent);
        std::vector<MeshPart> legs, top;
        for (float x : {-2.5f, 2.5f})
            for (float z : {-2.5f, 2.5f}) legs.push_back(Part(MeshBuilder::Box({0.6f, 20, 0.6f}), {x, 10, z}));
        // A ring of four braces at each of three heights, joining the legs at x and z of 2.5.
        for (float y : {5.0f, 11.0f, 17.0f}) {
            legs.push_back(Part(MeshBuilder::Box({5.6f, 0.4f, 0.4f}), {0, y, 2.5f}));
            legs.push_back(Part(MeshBuilder::Box({5.6f, 0.4f, 0.4f}), {0, y, -2.5f}));
            legs.push_back(Part(MeshBuilder::Box({0.4f, 0.4f, 5.6f}), {2.5f, y, 0}));
            legs.push_back(Part(MeshBuilder::Box({0.4f, 0.4f, 5.6f}), {-2.5f, y, 0}));
        }
        // The legs are 20 tall, so the tank starts where they end; the flattened sphere at its
        // top, y = 26, makes a low dome.
        top.push_back(Column(4.2f, 6, {0, 20, 0}, 16));
        top.push_back(Part(MeshBuilder::Sphere(4.2f, 16, 8), {0, 26, 0}, {0, 0, 0}, {1, 0.35f, 1}));
        Model("Legs", tower->transform, legs, m.steel);
        Model("Tank", tower->transform, top, m.tank);
        return tower;
    };
    GameObject* standing = build("TowerStanding", stand->transform);

    GameObject* falling = GameObject::Create("TowerFalling", stand->transform);
    // The clip's keys find this object by the name "Pivot", so the two must be renamed together.
    // Its origin is at the tower's foot, which makes the rotation a topple rather than a spin
    // about the middle.
    build("Pivot", falling->transform);
    auto clip = std::make_shared<AnimationClip>("Fall");
    clip->AddKey("Pivot", TransformProperty::EulerAngles, 0, {0, 0, 0});
    clip->AddKey("Pivot", TransformProperty::EulerAngles, 0.35f, {0, 0, side * -4.0f});
    // A negative turn about z carries the top towards positive x, so multiplying by `side` sends
    // it away from the road on either side. The keys lean it 4 degrees, drop it to 88, rebound to
    // 84 and settle at 88.
    clip->AddKey("Pivot", TransformProperty::EulerAngles, 1.6f, {0, 0, side * -88.0f});
    clip->AddKey("Pivot", TransformProperty::EulerAngles, 1.8f, {0, 0, side * -84.0f});
    clip->AddKey("Pivot", TransformProperty::EulerAngles, 2.0f, {0, 0, side * -88.0f});
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = controller->AddState("Fall", clip);
    falling->AddComponent<Animator>()->controller = controller;
    BuildExplosion("Blast", falling->transform, {0, 1, 0}, 3.0f);
    falling->SetActive(false);

    GameObject* dust = GameObject::Create("TowerDust", stand->transform);
    ParticleSettings smoke = ParticleSettings::Smoke();
    smoke.size *= 6.0f;
    smoke.emissionRate *= 3.0f;
    smoke.duration = 3;
    smoke.loop = false;
    // Set 18 out on the side the tower falls to, under where its upper part comes down.
    Effect("Dust", dust->transform, smoke, {side * 18.0f, 1, 0});
    dust->SetActive(false);

    trigger->slowMo = true;
    trigger->smDelay = 0.35f;
    trigger->smTime = 2.2f;
    trigger->camShake = true;
    trigger->cinematicCam = true;
    trigger->animTime = 9.0f;
    trigger->disableOnOver = false;
    // Low and wide on the far side of the car, looking past it at the tower as it goes, then
    // drawing in behind the car.
    trigger->camPos1 = {side * -7.0f, -0.9f, -1.0f};
    trigger->camPos2 = {side * -3.0f, 0.4f, -5.0f};
    // The x offsets and yaws carry `side` so the shot mirrors: a tower at the positive side gives
    // x = -7 with yaw 30, one at the negative side x = 7 with yaw -30. Heights and pitches stay
    // the same.
    trigger->camRot1 = {-2, side * 30.0f, 0};
    trigger->camRot2 = {3, side * 14.0f, 0};
    trigger->playSlowMoSound = true;
    trigger->slowMoSound = SlowMotionSound(trigger->gameObject);
    trigger->initialObject = standing;
    trigger->animGo = falling;
    // Chosen against the fall clip, which has the tower down at 1.6; retime the two together.
    trigger->anim2Delay = 1.4f;
    trigger->animGo2 = dust;
    // Must come last, so that the trigger is first switched on with every field in place.
    trigger->gameObject->SetActive(true);
    return trigger;
}

// A sign gantry over the road that blows apart as the car passes under it; slow motion and
// a shake, without a camera move.
AnimationTrigger* BuildGantry(GameObject* root, const SplinePath& path, const TrackData& track, const TrackItem& item,
                 const SetPieceMaterials& m) {
    AnimationTrigger* trigger = TriggerAcross("GantryTrigger", root->transform, path, track, item.distance);
    GameObject* at = Place("Gantry", root->transform, path, item.distance + 55, 0);
    // The kerb is 1.2 wide and a post 0.7 thick, so posts centred 1.8 out leave the kerb clear and
    // stand well inside the barriers.
    const float w = track.roadHalfWidth + 1.8f;

    // `s` is -1 or 1 and mirrors the half. Each beam is `w` long and centred at half of that, so
    // it runs from the road's middle to its post and the two halves meet at x = 0. The sign covers
    // 0.1w to 0.8w, set forward in z so that it does not sink into the beams.
    auto half = [&](const std::string& name, Transform* parent, float s) {
        GameObject* go = GameObject::Create(name, parent);
        std::vector<MeshPart> frame{Part(MeshBuilder::Box({0.7f, 9, 0.7f}), {s * w, 4.5f, 0}),
                                    Part(MeshBuilder::Box({w, 0.8f, 0.8f}), {s * w * 0.5f, 8.6f, 0}),
                                    Part(MeshBuilder::Box({w, 0.5f, 0.5f}), {s * w * 0.5f, 7.4f, 0})};
        Model("Frame", go->transform, frame, m.gantry);
        Model("Sign", go->transform, {Part(MeshBuilder::Box({w * 0.7f, 2.2f, 0.2f}), {s * w * 0.45f, 8.0f, -0.6f})}, m.sign);
        return go;
    };
    GameObject* standing = GameObject::Create("GantryStanding", at->transform);
    half("Left", standing->transform, -1);
    half("Right", standing->transform, 1);

    GameObject* blown = GameObject::Create("GantryBlown", at->transform);
    half("Left", blown->transform, -1);
    half("Right", blown->transform, 1);
    auto clip = std::make_shared<AnimationClip>("Blow");
    // The names must match the halves made under `blown`. Both halves have their origin at the
    // gantry's middle, with the offset built into the meshes, so zero keys reproduce the standing
    // pose and the rotation swings each half about that middle point.
    for (const auto& [name, s] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
        clip->AddKey(name, TransformProperty::Position, 0, {0, 0, 0});
        clip->AddKey(name, TransformProperty::Position, 0.5f, {s * 4.0f, 6.0f, -3.0f});
        clip->AddKey(name, TransformProperty::Position, 1.4f, {s * 10.0f, -1.0f, -8.0f});
        clip->AddKey(name, TransformProperty::EulerAngles, 0, {0, 0, 0});
        clip->AddKey(name, TransformProperty::EulerAngles, 1.4f, {-40, s * 30.0f, s * -75.0f});
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = controller->AddState("Blow", clip);
    blown->AddComponent<Animator>()->controller = controller;
    BuildExplosion("Blast", blown->transform, {0, 8.5f, 0}, 2.5f);
    blown->SetActive(false);

    GameObject* fire = GameObject::Create("GantryFire", at->transform);
    ParticleSettings flames = ParticleSettings::Flames();
    flames.size *= 1.8f;
    // One fire at the foot of each post, at the same x as the posts themselves.
    for (float s : {-1.0f, 1.0f}) Effect("Flames", fire->transform, flames, {s * w, 0.3f, 0});
    fire->SetActive(false);

    trigger->slowMo = true;
    trigger->smDelay = 0.9f;
    trigger->smTime = 1.6f;
    trigger->camShake = true;
    trigger->cinematicCam = false;
    trigger->animTime = 7.0f;
    trigger->disableOnOver = true;
    trigger->initialObject = standing;
    trigger->animGo = blown;
    trigger->anim2Delay = 0.15f;
    trigger->animGo2 = fire;
    trigger->gameObject->SetActive(true);
    return trigger;
}

// Fireworks over the road, at full speed.
AnimationTrigger* BuildFireworks(GameObject* root, const SplinePath& path, const TrackData& track, const TrackItem& item) {
    AnimationTrigger* trigger = TriggerAcross("FireworksTrigger", root->transform, path, track, item.distance);
    GameObject* show = Place("Fireworks", root->transform, path, item.distance + 140, 0);
    const glm::vec4 colours[] = {{1, 0.3f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.7f, 0.4f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Shells alternate sides, and the integer division moves each later pair 3 further out:
        // with a half width of 8, x runs -12, 12, -15, 15. Height rises by 3 and z by 15 from one
        // shell to the next.
        const float x = (i % 2 ? 1.0f : -1.0f) * (track.roadHalfWidth + 4 + 3.0f * static_cast<float>(i / 2));
        const glm::vec3 at{x, 12.0f + 3.0f * static_cast<float>(i), 15.0f * static_cast<float>(i)};
        const ParticleSettings shell = FireworkBurst(colours[i], 1.1f + 0.2f * static_cast<float>(i));
        Effect("Burst", show->transform, shell, at);
        // The hot core of each shell, in added light on top of its coloured streaks.
        ParticleSettings core = shell;
        core.bursts = {{0, 3}};
        core.speed = {0, 0.5f};
        core.size = {2.2f, 3.0f};
        core.endSize = 0.3f;
        core.lifetime = {0.25f, 0.35f};
        core.stretch = 0;
        // Mixed 60% towards white: the first colour, (1, 0.3, 0.2), becomes (1, 0.72, 0.68). It
        // then fades to the plain colour at zero alpha.
        core.startColor = glm::vec4(glm::mix(glm::vec3(colours[i]), glm::vec3(1), 0.6f), 1);
        core.endColor = glm::vec4(glm::vec3(colours[i]), 0);
        core.blend = BlendMode::Additive;
        Effect("Core", show->transform, core, at);
    }
    show->SetActive(false);
    trigger->slowMo = false;
    trigger->disableOnOver = true;
    trigger->animTime = 5.0f;
    // There is no standing object to replace and no second group here, so those trigger fields are
    // left at their defaults.
    trigger->animGo = show;
    trigger->gameObject->SetActive(true);
    return trigger;
}

// One landmark of a cinematic set, in the rocks' material so the set's colour shows on it.
std::vector<MeshPart> LandmarkParts(int shape, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0, 1);
    // One scale from 0.8 to 1.3 for the whole landmark; multiplying every size and offset by it
    // keeps the parts joined.
    const float s = 0.8f + 0.5f * u(rng);
    // The shape comes from the set's index, so all landmarks of a set are of one kind, and a fifth
    // set goes back to arches.
    switch (shape % 4) {
        case 0:  // an arch
            // The legs lean outwards by 4 degrees. The lintel's underside is at about 31s, below
            // the leg tops near 34s, so the blocks overlap without a gap.
            return {Part(MeshBuilder::Box({7 * s, 34 * s, 7 * s}), {-14 * s, 17 * s, 0}, {0, 0, 4}),
                    Part(MeshBuilder::Box({7 * s, 34 * s, 7 * s}), {14 * s, 17 * s, 0}, {0, 0, -4}),
                    Part(MeshBuilder::Box({38 * s, 8 * s, 8 * s}), {0, 35 * s, 0}, {0, 0, 2})};
        case 1:  // a cluster of spires
            return {Column(5 * s, 55 * s, {0, 0, 0}, 8), Column(3.5f * s, 38 * s, {8 * s, 0, 5 * s}, 8),
                    Column(2.5f * s, 26 * s, {-7 * s, 0, 6 * s}, 8)};
        case 2:  // leaning monoliths
            return {Part(MeshBuilder::Box({6 * s, 42 * s, 3 * s}), {0, 20 * s, 0}, {0, 20, 8}),
                    Part(MeshBuilder::Box({5 * s, 30 * s, 3 * s}), {10 * s, 14 * s, 4 * s}, {0, -25, -10})};
        default:  // a mesa
            // The upper tier starts at 22s, exactly where the lower one ends.
            return {Column(26 * s, 22 * s, {0, 0, 0}, 14), Column(18 * s, 8 * s, {0, 22 * s, 0}, 14)};
    }
}

void BuildCinematicSets(GameObject* root, const SplinePath& path, const TrackData& track, const TrackTheme& theme,
                        const BuiltTrack& built) {
    std::vector<CinematicLook> looks = theme.cinematics;
    // A theme without looks gets one made from its own sky and rock colours, so there is always at
    // least one set and the division by the count below holds.
    if (looks.empty()) looks.push_back({theme.skyTop, theme.skyHorizon, theme.skyBottom, theme.rockColor});
    GameObject* setsGo = GameObject::Create("CinematicSets", root->transform);
    // A fixed offset from the scenery's seed gives a separate sequence that still repeats for the
    // same track. The draws are taken in order, so adding or removing one moves every later
    // landmark.
    std::mt19937 rng(track.scenerySeed + 77u);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<GameObject*> sets;
    for (size_t i = 0; i < looks.size(); ++i) {
        GameObject* set = GameObject::Create("CinematicSet" + std::to_string(i), setsGo->transform);
        // Staggers the sets along the road: three sets start 0, about 173 and about 347 units in.
        const float offset = kLandmarkSpacing * static_cast<float>(i) / static_cast<float>(looks.size());
        int k = 0;
        for (float d = track.startDistance + 160 + offset; d < track.finishDistance + 150; d += kLandmarkSpacing, ++k) {
            const float side = k % 2 ? 1.0f : -1.0f;
            GameObject* mark = Place("Landmark", set->transform, path, d, side * (track.roadHalfWidth + 55 + 40 * u(rng)), -1);
            // Replaces the rotation Place took from the road, so a landmark stands upright on a
            // banked or climbing stretch and only its heading is random.
            mark->transform->SetLocalEulerAngles({0, u(rng) * 360.0f, 0});
            Model("Rock", mark->transform, LandmarkParts(static_cast<int>(i), rng), built.rockMaterial);
        }
        set->SetActive(false);
        sets.push_back(set);
    }
    AddFilled<QuickCinematicManager>(setsGo, [&](QuickCinematicManager& q) {
        // The same material object that the landmarks and the roadside rocks use, so changing its
        // colour shows on both.
        q.rockMat = built.rockMaterial;
        for (size_t i = 0; i < looks.size(); ++i) {
            q.rockMatColors.push_back(looks[i].rockColor);
            q.skyboxes.push_back(Material::CreateSky("Sky" + std::to_string(i), looks[i].skyTop, looks[i].skyHorizon,
                                                     looks[i].skyBottom));
        }
        // Entry i of the colours, the skies and the sets all belong to look i; the three lists
        // must keep the same length and order.
        q.cinematics = sets;
    });
}

void BuildVariation(GameObject* root, const BuiltItems& items) {
    for (GameObject* placement : items.boostPlacements) {
        AddFilled<BoostManager>(placement, [placement](BoostManager& b) { b.boostT = placement->transform; });
    }
    // With fewer than two removable ramps no manager is made, and a lone ramp simply stays.
    if (items.removableRamps.size() >= 2) {
        GameObject* ramps = GameObject::Create("RampManager", root->transform);
        AddFilled<RampManager>(ramps, [&](RampManager& r) { r.ramps = items.removableRamps; });
    }
    for (size_t i = 0; i < items.segments.size(); ++i) {
        if (items.segments[i].empty()) continue;
        // The number is the segment's own index, so skipping an empty one leaves a gap: with
        // segment 1 empty, the names end in 0 and 2.
        GameObject* go = GameObject::Create("SegmentManager" + std::to_string(i), root->transform);
        AddFilled<SegmentManager>(go, [&](SegmentManager& s) { s.objs = items.segments[i]; });
    }
}

}  // namespace

std::vector<AnimationTrigger*> BuildSetPieces(const TrackData& track, const TrackTheme& theme, const BuiltTrack& built,
                                              const BuiltItems& items) {
    // Borrowed from the built track, and only used during this call; nothing deferred below
    // captures it.
    const SplinePath& path = *built.path->path;
    GameObject* root = GameObject::Create("SetPieces", built.root->transform);
    const SetPieceMaterials materials;
    BuildVariation(root, items);
    BuildCinematicSets(root, path, track, theme, built);
    std::vector<AnimationTrigger*> triggers;
    for (const TrackItem& item : track.items) {
        // Other kinds of item are passed over, and a set piece whose style matches none of the
        // three adds nothing, so the result can be shorter than the number of set pieces. The
        // triggers come back in the order of the track's items.
        if (item.kind != "SetPiece") continue;
        if (item.style == "Tower") {
            triggers.push_back(BuildTower(root, path, track, item, materials));
        } else if (item.style == "Gantry") {
            triggers.push_back(BuildGantry(root, path, track, item, materials));
        } else if (item.style == "Fireworks") {
            triggers.push_back(BuildFireworks(root, path, track, item));
        }
    }
    return triggers;
}

}  // namespace qv
