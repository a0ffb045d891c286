#include "scenes/race/TrackDecorations.h"

#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "fx/LookAtCamera.h"
#include "fx/RearMirrorGo.h"
#include "fx/ReflectionGo.h"
#include "fx/RenderTextureImage.h"
#include "fx/Rotator.h"
#include "fx/TranslateBackForth.h"
#include "fx/WaterGo.h"
#include "scenes/TrackData.h"
#include "scenes/race/RaceCars.h"
#include "scenes/race/RaceScreen.h"
#include "scenes/race/TrackBuilder.h"
#include "scenes/race/TrackItems.h"

namespace qv {

namespace {

constexpr float kMarkerSpin = 6;            // Rotator units: 180 degrees a second
constexpr float kMarkerLow = 2.4f;          // road units above the pad
constexpr float kMarkerHigh = 3.0f;
constexpr float kMarkerBobSpeed = 0.6f;     // trips a second
constexpr float kArrowFlowSpeed = -0.8f;    // texture widths a second
constexpr float kWaterFlowSpeed = -0.05f;
constexpr float kLakeAhead = 160;           // road units beyond the start, in view from the grid
constexpr float kLakeGap = 22;              // road units from the barrier to the lake's edge
constexpr glm::vec2 kLakeSize{70, 140};
constexpr float kLakeHeight = -0.75f;       // below the road, where the ground has sloped away
constexpr int kMirrorWidth = 512;           // pixels of the mirror's picture, until it takes its size on screen
constexpr int kMirrorHeight = 160;
// The mirror's picture is drawn every other frame: a frame old, it looks the same.
constexpr int kMirrorRefreshInterval = 2;
constexpr float kMirrorFieldOfView = 35;

std::shared_ptr<Material> ArrowMaterial() {
    static const auto m = [] {
        auto arrows = Material::Create("BoostArrows", glm::vec4(0.6f, 0.95f, 1, 0.85f), 0, 0.9f);
        arrows->mainTexture = Texture::Checker(64, 4, glm::vec4(1, 1, 1, 1), glm::vec4(1, 1, 1, 0));
        arrows->mainTextureScale = {1, 1};
        arrows->emissionColor = glm::vec4(0.2f, 0.8f, 1, 1);
        arrows->blend = BlendMode::Transparent;
        return arrows;
    }();
    return m;
}

std::shared_ptr<Material> RichWaterMaterial() {
    static const auto m = [] {
        auto water = Material::Create("WaterRich", glm::vec4(0.1f, 0.35f, 0.65f, 1), 0.6f, 0.95f);
        water->mainTexture = Texture::Noise(128, 16, glm::vec4(0.8f, 0.9f, 1, 1), glm::vec4(1), 11);
        water->mainTextureScale = {4, 8};
        return water;
    }();
    return m;
}

GameObject* Visual(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

void BuildMarker(GameObject* pad) {
    static const auto gem = Material::Create("BoostGem", glm::vec4(0.1f, 0.8f, 1, 1), 0.4f, 0.9f);
    static const auto gemMesh = MeshBuilder::Box({0.8f, 0.8f, 0.8f});
    static const auto haloMesh = MeshBuilder::Quad({2.2f, 2.2f});
    GameObject* marker = GameObject::Create("BoostMarker", pad->transform);
    auto* bob = marker->AddComponent<TranslateBackForth>();
    bob->pos1 = {0, kMarkerLow, 0};
    bob->pos2 = {0, kMarkerHigh, 0};
    bob->speed = kMarkerBobSpeed;
    bob->SetVisualOnly(true);  // the pad's trigger is on the pad, not on the marker
    GameObject* spinner = GameObject::Create("Spinner", marker->transform);
    auto* spin = spinner->AddComponent<Rotator>();
    spin->y = kMarkerSpin;
    spin->SetVisualOnly(true);
    GameObject* diamond = Visual("Gem", spinner->transform, gemMesh, gem);
    diamond->transform->SetLocalEulerAngles({45, 0, 45});
    // The halo is a flat picture: it always faces the player's camera.
    GameObject* halo = Visual("Halo", marker->transform, haloMesh, ArrowMaterial());
    halo->AddComponent<LookAtCamera>();
}

}  // namespace

const std::vector<FlowingMaterial>& FlowingMaterials() {
    static const std::vector<FlowingMaterial> flowing = {{ArrowMaterial(), kArrowFlowSpeed},
                                                         {RichWaterMaterial(), kWaterFlowSpeed}};
    return flowing;
}

void BuildBoostMarkers(const BuiltItems& items) {
    static const auto arrowsMesh = MeshBuilder::Quad({3.0f, 3.0f});
    for (GameObject* pad : items.pickUps) {
        BuildMarker(pad);
        GameObject* arrows = Visual("Arrows", pad->transform, arrowsMesh, ArrowMaterial());
        arrows->transform->localPosition = {0, 0.12f, 0};
        arrows->transform->SetLocalEulerAngles({-90, 0, 90});  // lying on the pad, flowing along the road
    }
}

void BuildLake(const TrackData& track, const BuiltTrack& built) {
    static const auto plain = Material::Create("WaterPlain", glm::vec4(0.18f, 0.4f, 0.62f, 1), 0, 0.4f);
    static const auto shine = [] {
        auto m = Material::Create("WaterReflection", glm::vec4(0.6f, 0.8f, 1, 0.12f), 0.9f, 1.0f);
        m->blend = BlendMode::Transparent;
        return m;
    }();
    const SplinePath& path = *built.path->path;
    const float lateral = RoadsideLateral(track, 1) + kLakeGap + kLakeSize.x * 0.5f;
    const RoadPose pose = PoseOnRoad(path, track.startDistance + kLakeAhead, lateral, kLakeHeight);
    GameObject* lake = GameObject::Create("Lake", built.root->transform);
    lake->transform->SetPosition(pose.position);
    lake->transform->SetRotation(pose.rotation);
    GameObject* surface = Visual("Water", lake->transform, MeshBuilder::Plane(kLakeSize, 4), plain);
    auto* water = surface->AddComponent<WaterGo>();
    water->meshRenderer = surface->GetComponent<MeshRenderer>();
    water->waterMats = {plain, RichWaterMaterial()};
    GameObject* reflection = Visual("Reflection", lake->transform, MeshBuilder::Plane(kLakeSize, 1), shine);
    reflection->transform->localPosition = {0, 0.05f, 0};
    reflection->AddComponent<ReflectionGo>();
}

void BuildRearMirror(const RaceCar& player, const RaceScreen& screen) {
    if (!player.camera || !screen.controlsGo) return;
    GameObject* eye = GameObject::Create("RearMirrorCamera", player.camera->transform());
    eye->transform->SetLocalEulerAngles({0, 180, 0});
    auto* cam = eye->AddComponent<Camera>();
    cam->fieldOfView = kMirrorFieldOfView;
    cam->targetTexture = std::make_shared<RenderTexture>(kMirrorWidth, kMirrorHeight);
    // The tyre smoke is right in front of it and would fill the small picture many times over.
    cam->drawParticles = false;
    cam->refreshInterval = kMirrorRefreshInterval;
    eye->AddComponent<RearMirrorGo>();

    // Part of the driving controls: it comes and goes with them (not over the start and the cinematics).
    Image* frame = UiFactory::CreateImage("RearMirror", screen.controlsGo->transform, glm::vec4(0.05f, 0.05f, 0.07f, 0.9f),
                                          UiSprite::RoundedRect(24));
    frame->raycastTarget = false;
    frame->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -20}, {540, 180}, {0.5f, 1});
    frame->gameObject->AddComponent<RearMirrorGo>();
    Image* view = UiFactory::CreateImage("View", frame->transform(), glm::vec4(0.12f, 0.14f, 0.18f, 1));
    view->raycastTarget = false;
    view->GetComponent<RectTransform>()->Stretch(12, 12, 12, 12);
    auto* shown = view->gameObject->AddComponent<RenderTextureImage>();
    shown->source = cam;
    shown->mirrored = true;
    shown->pixelForPixel = true;
}

}  // namespace qv
