#include "scenes/menu/GarageStage.h"

#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/ResizeLayout.h"
#include "frontend/GarageCamMove.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/GarageManager.h"
#include "fx/Rotator.h"
#include "fx/StageLighting.h"
#include "garage/CarModelFactory.h"
#include "garage/LaterSoftDot.h"

namespace qv {

namespace {

// The stage stands well away from the home car, so neither ever shows in the other's picture.
constexpr glm::vec3 stageOrigin{0, 0, -60};
// Turned so the menu's sun falls on the side the camera sees, and its glare off the floor
// lands behind the car rather than in front of it.
constexpr glm::vec3 stageEuler{0, 130, 0};
constexpr float turntableSpin = 0.35f;  // Rotator units (30 degrees a second each)
constexpr float turntableRadius = 3.6f;
constexpr float garageCameraDepth = 1;  // drawn over the menu's own camera

// The framed view: where the camera stands and what it looks at, in the stage's frame (the
// car faces +z on an unturned platform).
struct Shot {
    glm::vec3 eye;
    glm::vec3 target;
};

// The framed view, with the car to the right of the panels in landscape and above them in
// portrait.
constexpr Shot landscapeHome{{-5.4f, 2.0f, 6.6f}, {1.3f, 0.7f, 0.8f}};
constexpr Shot portraitHome{{-8.6f, 4.6f, 10.4f}, {0.0f, -1.9f, 0.0f}};

// One close-up per part, options 1 to 7, in the car's own frame (front +z, left -x): where the
// camera stands and what it looks at. The turntable turns each close-up to the camera's side of
// the stage, so the glide from the framed view is short and stays in the light; every eye
// stands well clear of the body, so the swing between two of them stays outside it too.
struct CloseUp {
    glm::vec3 eye;
    glm::vec3 target;
};
constexpr std::array<CloseUp, GarageCustomizeSelectorGo::optionCount> closeUps = {{
    {{0, 0, 0}, {0, 0, 0}},                       // paint: unused
    {{-1.3f, 1.1f, 4.8f}, {-0.1f, 0.6f, 1.9f}},   // head lights
    {{-1.3f, 1.2f, -4.8f}, {-0.1f, 0.7f, -1.9f}}, // rear lights
    {{-2.2f, 4.2f, 2.8f}, {0.0f, 1.0f, -0.2f}},   // top body
    {{-2.0f, 2.8f, -4.4f}, {0.0f, 1.2f, -1.7f}},  // spoiler
    {{-3.8f, 1.0f, 1.9f}, {-0.9f, 0.4f, 0.9f}},   // wheels
    {{-3.5f, 0.7f, 2.0f}, {-0.95f, 0.4f, 1.35f}}, // rims
    {{-1.6f, 3.9f, 2.8f}, {0.0f, 1.3f, 0.0f}},    // roof vent
}};
constexpr float portraitCloseUpScale = 1.5f;
// A close-up looks this far past its part (Euler degrees, camera frame), so that the part lands
// in the middle of the picture the panels leave: right of them in landscape, above in portrait.
constexpr glm::vec3 landscapeAim{0, -16, 0};
constexpr glm::vec3 portraitAim{11, 0, 0};  // a tall picture is narrow: stand back further

// The rotation whose +z looks from eye to target with the world's up kept up, as LookAt turns.
glm::quat Looking(glm::vec3 eye, glm::vec3 target) {
    const glm::vec3 forward = glm::normalize(target - eye);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

// Degrees about the vertical from +z to the point, as a platform turn measures it.
float Yaw(glm::vec3 p) { return glm::degrees(std::atan2(p.x, p.z)); }

std::shared_ptr<Material> Surface(const char* name, glm::vec4 color, float metallic, float smoothness) {
    return Material::Create(name, color, metallic, smoothness);
}

MeshRenderer* Piece(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
    return GameObject::Create(name, parent)->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
}

// A studio: a dark room with a band of soft boxes at the horizon, which is what smooth paint
// mirrors, a warm key lamp high on the camera's side, a cool rim lamp behind the car that
// draws its outline, and a weak one overhead for the roof and bonnet. The lamps' glints are
// what tell gloss, matte and metallic apart at a glance.
constexpr float lampReach = 20;  // stage units
const StageLighting::Lamp keyLamp{{-2.5f, 6.0f, 5.5f}, {1.0f, 0.95f, 0.86f, 1}, 2.2f, lampReach};
const StageLighting::Lamp rimLamp{{5.0f, 5.5f, -6.5f}, {0.72f, 0.84f, 1.0f, 1}, 2.6f, lampReach};
const StageLighting::Lamp topLamp{{0.5f, 7.5f, -1.0f}, {1.0f, 1.0f, 1.0f, 1}, 0.8f, lampReach};

void LightStudio(GameObject* stage) {
    auto* light = stage->AddComponent<StageLighting>();
    light->sky = Material::CreateSky("GarageSky", {0.03f, 0.035f, 0.05f, 1}, {0.5f, 0.48f, 0.45f, 1},
                                     {0.02f, 0.02f, 0.025f, 1});
    light->ambientIntensity = 0.6f;
    light->ambientLight = {0.5f, 0.52f, 0.58f, 1};
    light->sunIntensity = 0.8f;
    light->lamps = {keyLamp, rimLamp, topLamp};
}

// A glossy dark floor and a brushed turntable that catch the lamps softly, and a
// soft shadow under the car that turns with it.
void BuildFloor(Transform* stage, Transform* platform) {
    Piece("Floor", stage, MeshBuilder::Plane({80, 80}), Surface("GarageFloor", {0.05f, 0.055f, 0.07f, 1}, 0.1f, 0.3f))
        ->transform()->localPosition = {0, -0.06f, 0};
    MeshRenderer* table = Piece("Turntable", platform, MeshBuilder::Cylinder(turntableRadius, 0.1f, 64),
                                Surface("Turntable", {0.22f, 0.23f, 0.26f, 1}, 0.3f, 0.4f));
    table->transform()->SetLocalEulerAngles({0, 0, 90});  // the cylinder's axis stands up
    table->transform()->localPosition = {0, -0.05f, 0};
    auto shadow = std::make_shared<Material>("CarShadow", MaterialShader::Unlit);
    shadow->color = {0, 0, 0, 0.8f};
    shadow->blend = BlendMode::Transparent;
    shadow->mainTexture = LaterSoftDot(128);
    MeshRenderer* blob = Piece("CarShadow", platform, MeshBuilder::Quad({2.9f, 6.0f}), shadow);
    blob->transform()->SetLocalEulerAngles({90, 0, 0});
    blob->transform()->localPosition = {0, 0.012f, 0};
}

// The "change" pop the garage car plays on every refresh.
std::shared_ptr<AnimatorController> ChangePop() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(GarageManager::changeTrigger);
    const int idle = c->AddState("Idle", nullptr);
    auto clip = std::make_shared<AnimationClip>("Change");
    clip->AddKey("", TransformProperty::Scale, 0, glm::vec3(0.9f));
    clip->AddKey("", TransformProperty::Scale, 0.14f, glm::vec3(1.04f));
    clip->AddKey("", TransformProperty::Scale, 0.28f, glm::vec3(1));
    const int change = c->AddState("Change", clip);
    c->defaultState = idle;
    c->AddTransition({AnimatorTransition::anyState, change, {{GarageManager::changeTrigger, ConditionMode::If}}});
    c->AddTransition({change, idle, {}, true, 1.0f});
    return c;
}

// Poses the rig for the screen's shape and authors the close-ups relative to it.
void Frame(Transform* rig, GarageCustomizeSelectorGo* selector, bool portrait) {
    const Shot& home = portrait ? portraitHome : landscapeHome;
    rig->localPosition = home.eye;
    rig->localRotation = Looking(home.eye, home.target);
    const glm::quat toRig = glm::inverse(rig->localRotation);
    const float scale = portrait ? portraitCloseUpScale : 1.0f;
    const float homeYaw = Yaw(home.eye);
    selector->platformRot.clear();
    selector->camPos.clear();
    selector->camRot.clear();
    for (const CloseUp& c : closeUps) {
        const float yaw = homeYaw - Yaw(c.eye);
        const glm::quat turn = Transform::EulerToQuat({0, yaw, 0});
        const glm::vec3 target = turn * c.target;
        const glm::vec3 eye = target + (turn * c.eye - target) * scale;
        selector->platformRot.push_back({0, yaw, 0});
        selector->camPos.push_back(toRig * (eye - home.eye));
        const glm::quat aim = Transform::EulerToQuat(portrait ? portraitAim : landscapeAim);
        selector->camRot.push_back(Transform::QuatToEuler(toRig * Looking(eye, target) * aim));
    }
}

}  // namespace

GarageStageParts BuildGarageStage(GarageManager* garage, GarageCustomizeSelectorGo* selector, Canvas* canvas) {
    GarageStageParts p;
    p.root = GameObject::Create("GarageStage");
    p.root->SetActive(false);
    Transform* stage = p.root->transform;
    stage->localPosition = stageOrigin;
    stage->SetLocalEulerAngles(stageEuler);
    p.platform = GameObject::Create("Platform", stage)->transform;
    p.rotator = p.platform->gameObject->AddComponent<Rotator>();
    p.rotator->y = turntableSpin;
    LightStudio(p.root);
    BuildFloor(stage, p.platform);
    CarModelOptions car;
    car.name = "GarageCar";
    car.parent = p.platform;
    CarModelParts parts = CarModelFactory::BuildCarFor(*garage, car);
    p.carAnim = parts.root->AddComponent<Animator>();
    p.carAnim->controller = ChangePop();

    Transform* rig = GameObject::Create("GarageCamRig", stage)->transform;
    GameObject* cam = GameObject::Create("GarageCamera", rig);
    Camera* camera = cam->AddComponent<Camera>();
    camera->depth = garageCameraDepth;
    camera->fieldOfView = 50;
    p.camera = cam->transform;
    p.camMove = cam->AddComponent<GarageCamMove>();
    p.camMove->car = parts.root->transform;
    auto* fit = cam->AddComponent<ResizeLayout>();
    fit->canvas = canvas;
    fit->apply = [rig, selector](glm::vec2 size) { Frame(rig, selector, ResizeLayout::IsPortrait(size)); };
    return p;
}

}  // namespace qv
