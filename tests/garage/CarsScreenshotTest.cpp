/*
 * Draws a grid of dressed cars without a window, saves the picture as a PNG and checks the pixel
 * at each car's body against the floor's grey. Loading the scene builds the studio, the cars and
 * the camera. The test then fills the save record for one car at a time and switches that car on,
 * because it dresses from the record at that moment. After one frame the world is rendered and
 * read back. The fixture owns the device, renderer and harness, and the test is skipped when no
 * device can be created.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "garage/CarColorSelection.h"
#include "garage/CarModelFactory.h"
#include "garage/GameCarModel.h"
#include "garage/GarageAssets.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv::test {
namespace {

// Used both for the device size and for turning viewport positions into pixels, so the two stay in
// step.
constexpr int width = 1600;
constexpr int height = 900;
constexpr int columns = 4;
constexpr float spacingX = 5.6f;
constexpr float spacingZ = 7.0f;

// One car of the picture: which catalogue car, its paint text, finish and part indices
// (body top, head light, rear light, wheel, rim, roof vent, spoiler).
struct Shot {
    int car;
    const char* paint;
    int finish;
    // The order must match the lists array in the test, which copies parts[j] into the j-th list
    // of the record.
    int parts[7];
};

// Twelve entries fill three rows of four. Each car index appears once, so no shot overwrites the
// record entries of another.
const Shot shots[] = {
    {0, "default", 0, {0, 0, 0, 0, 0, 0, 0}},       {3, "pre,2", 2, {2, 3, 4, 2, 5, 1, 2}},
    {5, "cus,0.1,0.8,0.9", 0, {1, 4, 1, 1, 3, 4, 4}}, {9, "pre,4", 1, {1, 2, 6, 3, 6, 4, 9}},
    {7, "pre,0", 2, {0, 8, 8, 5, 0, 0, 5}},           {4, "default", 2, {3, 5, 2, 6, 9, 2, 9}},
    {6, "pre,10", 1, {2, 1, 3, 3, 7, 8, 0}},          {15, "pre,6", 0, {4, 6, 7, 8, 2, 6, 3}},
    {2, "cus,0.95,0.3,0.02", 2, {3, 9, 5, 7, 1, 3, 7}}, {13, "pre,9", 0, {2, 7, 9, 9, 4, 5, 6}},
    {26, "pre,5", 2, {2, 2, 4, 4, 8, 7, 8}},          {36, "pre,3", 1, {3, 0, 1, 3, 6, 9, 1}},
};

std::shared_ptr<Material> Unlit(const char* name, glm::vec4 color, BlendMode blend) {
    auto m = std::make_shared<Material>(name, MaterialShader::Unlit);
    m->color = color;
    m->blend = blend;
    return m;
}

// The floor, the sky and the sun of a photo studio.
void BuildStudio() {
    // Starts from the defaults, so settings left by an earlier test cannot change the picture.
    RenderSettings::Reset();
    RenderSettings::skybox =
        Material::CreateSky("Studio", {0.16f, 0.32f, 0.62f, 1}, {0.8f, 0.86f, 0.93f, 1}, {0.34f, 0.35f, 0.38f, 1});
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.006f;
    RenderSettings::fogColor = {0.8f, 0.86f, 0.93f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform->LookAt(glm::vec3(0.45f, -0.7f, 0.55f));
    Light* light = sun->AddComponent<Light>();
    light->intensity = 1.3f;
    auto floor = Material::Create("Floor", {1, 1, 1, 1}, 0, 0.35f);
    floor->mainTexture = Texture::Checker(256, 8, {0.36f, 0.37f, 0.4f, 1}, {0.42f, 0.43f, 0.46f, 1});
    floor->mainTextureScale = {40, 40};
    GameObject::Create("Floor")->AddComponent<MeshRenderer>(MeshBuilder::Plane({400, 400}, 4), floor);
}

// A soft dark patch under a car, since the renderer draws no shadows.
void Shadow(Transform* car) {
    // The mesh and the material are built on the first call and shared by the later shadows.
    static const auto quad = MeshBuilder::Quad({1, 1});
    static const auto material = [] {
        auto m = Unlit("Shadow", {0.02f, 0.02f, 0.04f, 0.7f}, BlendMode::Transparent);
        m->mainTexture = Texture::SoftDot(64);
        return m;
    }();
    GameObject* go = GameObject::Create("Shadow", car);
    // The small lift keeps the patch from fighting with the floor for depth.
    go->transform->localPosition = {0, 0.015f, 0};
    // The quarter turn about x lays the upright quad flat, so the 6.2 of its y scale runs along
    // the car and the 3.0 across it.
    go->transform->SetLocalEulerAngles({90, 0, 0});
    go->transform->localScale = {3.0f, 6.2f, 1};
    go->AddComponent<MeshRenderer>(quad, material);
}

glm::vec3 CellPosition(size_t k) {
    const float col = static_cast<float>(k % columns) - (columns - 1) * 0.5f;
    const float row = static_cast<float>(k / columns);
    return {col * spacingX, 0, -row * spacingZ};
}

class CarsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        SaveHelper::hash = std::string(125, '#');
        GraphicsDeviceOptions options;
        options.width = width;
        options.height = height;
        options.mode = DisplayMode::Headless;
        options.vsync = false;
        std::string error;
        device_ = GraphicsDevice::Create(options, &error);
        // A machine without a usable GL context is no failure. The reason is kept for the test
        // body to skip with, and the return comes before the renderer, which needs a device to
        // refer to.
        if (!device_) {
            skip_ = "no offscreen GL context: " + error;
            return;
        }
        renderer_ = std::make_unique<RenderSystem>(*device_);
    }
    // Tears down in the reverse order of use: the harness with its world, then the renderer, which
    // was built on the device, then the device. PlayerPrefs closes last, while its folder member
    // still exists.
    void TearDown() override {
        harness_.reset();
        renderer_.reset();
        device_.reset();
        RenderSettings::Reset();
        PlayerPrefs::Close();
    }

    GarageTempDir dir_;
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<RenderSystem> renderer_;
    std::unique_ptr<Harness> harness_;
    std::string skip_;
};

TEST_F(CarsScreenshotTest, AGridOfDressedCarsIsDrawn) {
    if (!device_) GTEST_SKIP() << skip_;
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    ASSERT_TRUE(AuthoredCatalogue().cars);
    // The scene callback fills cars and camera by reference, so both must outlive the LoadNow call
    // that runs it.
    std::vector<CarModelParts> cars;
    Camera* camera = nullptr;
    harness_ = std::make_unique<Harness>();
    harness_->world().RegisterScene(0, "Studio", [&](Scene&) {
        // The manager holds the record that the dressing loop writes to, and the assets are filled
        // from the authored catalogue before a car is built.
        GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        AuthoredCatalogue().AuthorOn(*GameObject::Create("GarageAssets")->AddComponent<GarageAssets>());
        BuildStudio();
        for (size_t k = 0; k < std::size(shots); ++k) {
            CarModelParts p = CarModelFactory::BuildRaceCar({"Car" + std::to_string(k), nullptr, true, false});
            p.root->transform->localPosition = CellPosition(k);
            // Front three-quarter views, with every other car turned to show its tail.
            p.root->transform->SetLocalEulerAngles({0, k % 2 == 0 ? 32.0f : 212.0f, 0});
            Shadow(p.root->transform);
            cars.push_back(p);
        }
        GameObject* eye = GameObject::Create("Camera");
        // Stands in front of the first row and looks down at about the middle one, since the rows
        // lie at z = 0, -7 and -14.
        eye->transform->localPosition = {0, 13.0f, 16.5f};
        eye->transform->LookAt({0, 0, -7.2f});
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 37;
        camera->farClipPlane = 600;
    });
    harness_->LoadNow(0);
    // Each car dresses from the record when it is switched on, so set the record car by car.
    SaveState& record = *SaveManager::instance->state;
    for (size_t k = 0; k < cars.size(); ++k) {
        const Shot& s = shots[k];
        record.carSelected = s.car;
        record.carColorSelected[s.car] = s.paint;
        record.carMaterialSelected[s.car] = s.finish;
        // Each list has one entry per catalogue car, and operator[] does not check its index. The
        // highest car in the shots is 36, so the lists need at least 37 entries.
        std::vector<int32_t>* lists[7] = {&record.carBodyTopSelected, &record.carHeadLightSelected, &record.carRearLightSelected,
                                          &record.carWheelSelected,   &record.carRimSelected,       &record.carRoofVentSelected,
                                          &record.carSpoilerSelected};
        for (int j = 0; j < 7; ++j) (*lists[j])[s.car] = s.parts[j];
        cars[k].root->SetActive(true);
        // Lights both brake lamps on cars 1, 4, 7 and 10, so the picture shows them on and off.
        cars[k].brakeLights[0]->SetActive(k % 3 == 1);
        cars[k].brakeLights[1]->SetActive(k % 3 == 1);
    }
    harness_->Frames(1);
    renderer_->Render(harness_->world());
    const PixelImage shot = renderer_->ReadScreen();
    std::error_code ignored;
    // The error_code overload does not throw, so a working folder that cannot be written to leads
    // to the temporary folder instead. A folder that already exists is not an error.
    std::filesystem::create_directories("test-shots", ignored);
    const std::string path = ignored ? (std::filesystem::temp_directory_path() / "cars.png").string() : "test-shots/cars.png";
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(shot.WritePNG(path));

    // Each car's paint shows at the middle of its body.
    for (size_t k = 0; k < cars.size(); ++k) {
        const glm::vec3 centre = cars[k].root->transform->TransformPoint({0, 0.7f, 0.9f});
        const glm::vec3 v = camera->WorldToViewportPoint(centre);
        // Viewport y grows upwards while pixel rows are counted from the top, hence 1 - v.y: a y
        // of 0.75 gives row 225 of 900.
        const glm::vec4 seen = shot.GetPixel(static_cast<int>(v.x * width), static_cast<int>((1 - v.y) * height));
        const glm::vec4 floorGrey(0.4f, 0.4f, 0.43f, 1);
        // Tests only the distance from the grey, not which paint is seen. A pixel of (0.9, 0.1,
        // 0.1) is about 0.67 away and passes, while (0.42, 0.4, 0.43) is 0.02 away and fails.
        EXPECT_GT(glm::length(glm::vec3(seen) - glm::vec3(floorGrey)), 0.05f) << "car " << k << " is not drawn over the floor";
    }
}

}  // namespace
}  // namespace qv::test
