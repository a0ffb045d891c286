/*
 * Builds a fixed outdoor scene from generated meshes and textures: sky and sun first, then ground
 * and road, props, cars and the camera. The helpers create objects through one placing function,
 * and some hand pointers back through the scene struct so that a test can find them on screen.
 * Build has to run while a scene is being loaded, as in a RegisterScene callback. Positions,
 * colours and the camera pose are tied to the pixels the screenshot test samples, so moving one
 * can break its checks.
 */
#include "ShowcaseScene.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "TestLooks.h"

namespace qv::test {

namespace {

GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at,
                  glm::vec3 euler = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name);
    go->transform->localPosition = at;
    go->transform->SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

std::shared_ptr<Texture> RoadTexture() {
    PixelImage image = Texture::Noise(128, 16, {0.2f, 0.2f, 0.22f, 1}, {0.36f, 0.36f, 0.38f, 1}, 3)->image();
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The edge lines cover columns 4 to 7 and 120 to 123. The centre line covers 63 to 65
            // on half the rows, so it becomes dashes once the texture repeats along the road.
            const bool edge = (x > 3 && x < 8) || (x > 119 && x < 124);
            const bool centre = std::abs(x - 64) < 2 && y < 64;
            if (edge || centre) image.SetPixel(x, y, {0.92f, 0.92f, 0.88f, 1});
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

// A soft dark patch on the ground under an object, since the renderer draws no shadows.
void Shadow(glm::vec3 at, glm::vec2 size) {
    // Made on the first call and shared by every later shadow; size comes from each object's own
    // scale.
    static const auto mesh = MeshBuilder::Quad({1, 1});
    static const auto material = [] {
        auto m = std::make_shared<Material>("Shadow", MaterialShader::Unlit);
        m->blend = BlendMode::Transparent;
        m->color = {0.02f, 0.03f, 0.05f, 0.75f};
        m->mainTexture = Texture::SoftDot(64);
        return m;
    }();
    // The quad stands in the x-y plane, so a quarter turn about x lays it flat. The lift of 0.02
    // keeps it from flickering against a surface at the same height.
    GameObject* go = Place("Shadow", mesh, material, at + glm::vec3(0, 0.02f, 0), {90, 0, 0});
    // Scaling happens before the turn, so size.y becomes the length along z.
    go->transform->localScale = {size.x, size.y, 1};
}

std::vector<PathFrame> RoadPath() {
    std::vector<PathFrame> frames;
    // 121 frames run from z = -20 to 580 in steps of 5.
    for (int i = 0; i <= 120; ++i) {
        const float z = -20.0f + i * 5.0f;
        const float x = 14.0f * std::sin(z * 0.008f);
        // This is the derivative of x with respect to z, so forward is the curve's tangent. Up
        // crossed with forward gives the right axis: for forward = +z that is +x. BuildProps
        // repeats the same sine to line its trees up with the road, so the two must change
        // together.
        const float dx = 14.0f * 0.008f * std::cos(z * 0.008f);
        const glm::vec3 forward = glm::normalize(glm::vec3(dx, 0, 1));
        frames.push_back({{x, 0, z}, glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward)), {0, 1, 0}});
    }
    return frames;
}

void BuildCar(const char* name, std::shared_ptr<Material> paint, std::shared_ptr<Material> rubber, glm::vec3 at,
              GameObject** root) {
    // Sizes are in the car's own space with the ground at y = 0. The cabin spans z from -1.3 to
    // 0.7, and the wedge, turned half round, fills 0.7 to 1.3 in front of it as the windscreen.
    // The cabin's underside at 0.8 sinks slightly into the lower body, whose top is at 0.825, so
    // no gap shows.
    static const auto body = MeshBuilder::Merge({
        {MeshBuilder::Box({1.9f, 0.55f, 4.2f}), glm::translate(glm::mat4(1), {0, 0.55f, 0})},
        {MeshBuilder::Box({1.6f, 0.5f, 2.0f}), glm::translate(glm::mat4(1), {0, 1.05f, -0.3f})},
        {MeshBuilder::Wedge({1.6f, 0.5f, 0.6f}), glm::translate(glm::mat4(1), {0, 1.05f, 1.0f}) *
                                                     glm::rotate(glm::mat4(1), glm::pi<float>(), {0, 1, 0})},
    });
    static const auto wheels = [] {
        std::vector<MeshPart> parts;
        for (float x : {-0.95f, 0.95f}) {
            for (float z : {-1.35f, 1.35f}) {
                // The centre height equals the radius, 0.38, so the wheels just touch the ground.
                // Merging the four lets one renderer draw them.
                parts.push_back({MeshBuilder::Cylinder(0.38f, 0.32f, 20), glm::translate(glm::mat4(1), {x, 0.38f, z})});
            }
        }
        return MeshBuilder::Merge(parts);
    }();
    GameObject* car = Place(name, body, std::move(paint), at);
    // The extra 0.05 matches the height of the road's surface, which puts the patch at 0.07, just
    // above it. The shift towards -x and +z follows the sunlight.
    Shadow(at + glm::vec3(-0.45f, 0.05f, 0.5f), {3.2f, 6.0f});
    // The wheel mesh is already laid out around the car's origin, so it needs a zero local
    // position under the car.
    GameObject* w = Place("Wheels", wheels, std::move(rubber), {0, 0, 0});
    w->transform->SetParent(car->transform, false);
    if (root) *root = car;
}

void BuildSkyAndLight(ShowcaseScene& scene) {
    scene.sky = Material::CreateSky("Day", {0.13f, 0.34f, 0.75f, 1}, {0.74f, 0.84f, 0.94f, 1}, {0.36f, 0.42f, 0.36f, 1});
    RenderSettings::skybox = scene.sky;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.0065f;
    // Same colour as the second sky colour, so far ground melts into the horizon. The screenshot
    // test repeats this value and must be kept in step.
    RenderSettings::fogColor = {0.74f, 0.84f, 0.94f, 1};
    GameObject* sun = GameObject::Create("Sun");
    // The sun sits at the origin, so this target point doubles as the light's direction: down,
    // towards -x and towards +z. That lights the cars' backs and leaves their left sides in shade.
    sun->transform->LookAt(glm::vec3(-0.55f, -0.62f, 0.56f));
    Light* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.86f, 1};
    light->intensity = 1.25f;
    sun->AddComponent<PostProcessVolume>()->profile = MildLook();
}

void BuildGround() {
    auto grass = Material::Create("Grass", {0.46f, 0.66f, 0.3f, 1}, 0, 0.05f);
    grass->mainTexture = Texture::Noise(128, 8, {0.72f, 0.8f, 0.62f, 1}, {1.0f, 1.0f, 0.9f, 1}, 7);
    grass->mainTextureScale = {160, 160};
    Place("Ground", MeshBuilder::Plane({2000, 2000}, 8), grass, {0, -0.02f, 200});
    auto road = Material::Create("Road", {1, 1, 1, 1}, 0, 0.25f);
    road->mainTexture = RoadTexture();
    // Listed from left to right so the top faces up. The outer edges reach down to -0.1, below the
    // grass at -0.02, which hides the road's underside.
    const std::vector<glm::vec2> profile = {{-7.5f, -0.1f}, {-7.5f, 0.05f}, {7.5f, 0.05f}, {7.5f, -0.1f}};
    // With a v scale of 0.05 the texture advances one full repeat every 20 units, giving centre
    // dashes 10 long with gaps of 10.
    Place("Road", MeshBuilder::Extrude(profile, RoadPath(), 0.05f), road, {0, 0, 0});
}

void BuildProps(ShowcaseScene& scene) {
    auto bark = Material::Create("Bark", {0.38f, 0.26f, 0.16f, 1}, 0, 0.1f);
    auto leaves = Material::Create("Leaves", {0.2f, 0.48f, 0.2f, 1}, 0, 0.2f);
    auto trunk = MeshBuilder::Cylinder(0.25f, 3.0f, 10);
    auto crown = MeshBuilder::Sphere(1.6f, 14, 10);
    for (int i = 0; i < 40; ++i) {
        const float z = 10.0f + i * 12.0f;
        const float side = (i % 2) ? 1.0f : -1.0f;
        // Even trees stand on the left and odd ones on the right, 13 to 17 units from the road's
        // centre and so clear of its half width of 7.5. For i = 1 the spread is 7 % 5 = 2, giving
        // 15.
        const float x = 14.0f * std::sin(z * 0.008f) + side * (13.0f + (i * 7 % 5));
        // Cylinders lie along x, so a quarter turn about z stands the trunk up. At length 3 and
        // centre 1.5 it rests on y = 0, and its top ends inside the crown, which starts at 2.2.
        Place("Trunk", trunk, bark, {x, 1.5f, z}, {0, 0, 90});
        Place("Crown", crown, leaves, {x, 3.8f, z});
        Shadow({x + 0.8f, 0, z}, {4.2f, 4.2f});
    }
    auto stripes = Material::Create("Ramp", {1, 1, 1, 1}, 0, 0.4f);
    stripes->mainTexture = Texture::Checker(64, 4, {0.95f, 0.45f, 0.08f, 1}, {0.95f, 0.95f, 0.92f, 1});
    Place("Ramp", MeshBuilder::Wedge({5, 1.4f, 6}), stripes, {2.5f, 0.7f, 40});
    // Both balls share colour, size and zero metal, so smoothness alone, 1 against 0, accounts for
    // a difference in highlight.
    auto ballColour = glm::vec4(0.85f, 0.12f, 0.5f, 1);
    scene.smoothBall = Place("SmoothBall", MeshBuilder::Sphere(1.0f, 32, 20), Material::Create("Gloss", ballColour, 0, 1),
                             {-3.4f, 1.0f, 5});
    Shadow({-3.9f, 0, 5.5f}, {2.6f, 2.6f});
    scene.roughBall = Place("RoughBall", MeshBuilder::Sphere(1.0f, 32, 20), Material::Create("Matt", ballColour, 0, 0),
                            {-9.0f, 1.0f, 8});
    Shadow({-9.5f, 0, 8.5f}, {2.6f, 2.6f});
}

}  // namespace

ShowcaseScene ShowcaseScene::Build() {
    ShowcaseScene scene;
    BuildSkyAndLight(scene);
    BuildGround();
    BuildProps(scene);
    auto rubber = Material::Create("Rubber", {0.08f, 0.08f, 0.09f, 1}, 0, 0.3f);
    BuildCar("RedCar", Material::Create("Paint", {0.8f, 0.06f, 0.05f, 1}, 0, 1), rubber, {2.6f, 0, 9}, &scene.shadedCar);
    BuildCar("BlueCar", Material::Create("Paint", {0.1f, 0.25f, 0.7f, 1}, 0, 0), rubber, {-2.6f, 0, 18}, nullptr);
    BuildCar("GoldCar", Material::Create("Paint", {0.95f, 0.7f, 0.25f, 1}, 0.9f, 0.8f), rubber, {3.5f, 0, 27}, nullptr);
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform->localPosition = {-1.2f, 3.4f, -6};
    cam->transform->LookAt({0.8f, 1.2f, 14});
    scene.camera = cam->AddComponent<Camera>();
    scene.camera->fieldOfView = 55;
    return scene;
}

}  // namespace qv::test
