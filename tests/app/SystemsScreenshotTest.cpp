/*
 * Draws a small lit scene with a UI panel offscreen and checks a few chosen pixels instead of
 * comparing with a stored picture. The builder is registered as a scene and runs on LoadNow; after
 * two frames Capture returns the picture, which is also written out as a PNG. The points that are
 * read follow from the places and colours set in the builder, so moving something there means
 * working them out again. Where no GL context can be had, the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/EngineSystems.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace qv::test {
namespace {

// A lit scene with two finishes under sky and fog, and a UI panel over it, drawn as one frame.
void BuildLitSceneWithPanel(Scene&) {
    // These settings are static and outlive a scene, so whatever an earlier test left is cleared
    // before the new values go in.
    RenderSettings::Reset();
    RenderSettings::skybox = Material::CreateSky("Sky", {0.2f, 0.45f, 0.9f, 1}, {0.8f, 0.9f, 1, 1}, {0.4f, 0.4f, 0.4f, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.8f, 0.88f, 0.96f, 1};
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 200;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform->SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform->localPosition = {0, 3, -10};
    cam->transform->LookAt({0, 1, 0});
    cam->AddComponent<Camera>();
    auto ground = Material::Create("Ground", {0.35f, 0.6f, 0.3f, 1}, 0, 0.1f);
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(MeshBuilder::Plane({400, 400}), ground);
    auto glossy = Material::Create("Glossy", {0.9f, 0.15f, 0.1f, 1}, 0.9f, 0.9f);
    auto matte = Material::Create("Matte", {0.1f, 0.3f, 0.9f, 1}, 0.0f, 0.0f);
    GameObject* a = GameObject::Create("GlossyBox");
    // Two units high and centred at height 1, so the box stands exactly on the ground at 0.
    a->transform->localPosition = {-2.5f, 1, 0};
    a->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), glossy);
    GameObject* b = GameObject::Create("MatteBall");
    b->transform->localPosition = {2.5f, 1, 0};
    b->AddComponent<MeshRenderer>(MeshBuilder::Sphere(1.0f), matte);

    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), {0.08f, 0.1f, 0.14f, 0.85f});
    // Hung from the top-left corner, 60 in and 60 down. At 2/3 scale it covers x 40 to 507 and y
    // 40 to 253 in the picture, counted from the top.
    panel->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {60, -60}, {700, 320}, {0, 1});
    Text* title = UiFactory::CreateText("Title", panel->transform(), "QUORVANE", 72, TextAnchor::UpperLeft);
    title->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {40, -30}, {620, 90}, {0, 1});
    Image* meter = UiFactory::CreateImage("Meter", panel->transform(), {1.0f, 0.6f, 0.1f, 1});
    meter->fillMethod = FillMethod::Horizontal;
    meter->fillAmount = 0.5f;
    // Measured from the panel's corner, so 100 in and 210 down on the canvas. In pixels that is x
    // 67 to 480 and y 140 to 167, and half full it ends near x 273.
    meter->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {40, -150}, {620, 40}, {0, 1});
    Slider* slider = UiFactory::CreateSlider("Volume", panel->transform(), {620, 40}, {0.25f, 0.27f, 0.33f, 1},
                                             {0.2f, 0.8f, 1.0f, 1}, {1, 1, 1, 1});
    slider->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {40, -240}, {620, 40}, {0, 1});
    slider->SetValue(0.7f);
}

// Turns channels of 0 to 1 into 0 to 255 and drops alpha. The conversion to int cuts off the
// fraction, so adding 0.5 first rounds to the nearest: 0.5 gives 128, not 127.
glm::ivec3 Pixel(const PixelImage& image, int x, int yFromTop) {
    return glm::ivec3(glm::vec3(image.GetPixel(x, yFromTop)) * 255.0f + 0.5f);
}

TEST(SystemsScreenshot, DrawsTheLitSceneAndTheUiInOneFrame) {
    EngineSystems systems({.draw = true, .width = 1280, .height = 720});
    if (!systems.ok()) GTEST_SKIP() << "no offscreen GL context here: " << systems.error();
    Harness h;
    systems.Attach(h.loop(), h.world());
    h.world().RegisterScene(0, "Lit", BuildLitSceneWithPanel);
    h.LoadNow(0);
    h.Frames(2);
    const std::optional<PixelImage> shot = systems.Capture(h.world());
    ASSERT_TRUE(shot);
    const auto out = std::filesystem::temp_directory_path() / "qv-systems-screenshot.png";
    ASSERT_TRUE(shot->WritePNG(out.string()));
    // Keeps a second copy at a path of the caller's choice. Its result is not checked, so a path
    // that cannot be written does not fail the test.
    if (const char* copy = std::getenv("QV_SCREENSHOT_COPY")) shot->WritePNG(copy);

    const glm::ivec3 sky = Pixel(*shot, 1200, 10);
    EXPECT_GT(sky.z, sky.x) << "the sky is blue at the top right";
    // The canvas scales its 1920 x 1080 layout to 1280 x 720: a factor of two thirds.
    const glm::ivec3 panel = Pixel(*shot, 450, 100);
    // The panel's own colour sums to about 82 of 765 and less once blended. It lets 15% of the
    // scene through, at most 115 more, so plain blending stays under 200 even before white.
    EXPECT_LT(panel.x + panel.y + panel.z, 250) << "the dark panel sits over the scene";
    // Both points lie on the meter's row, one on each side of the place near x 273 where the fill
    // ends.
    const glm::ivec3 filled = Pixel(*shot, 100, 152);
    const glm::ivec3 unfilled = Pixel(*shot, 400, 152);
    EXPECT_GT(filled.x, 180) << "the meter's first half is orange";
    EXPECT_LT(unfilled.x, 120) << "its second half is empty";
    // Below the panel's lower edge and left of the middle, where the box at x -2.5 shows with
    // nothing of the UI over it.
    const glm::ivec3 glossy = Pixel(*shot, 470, 370);
    EXPECT_GT(glossy.x, glossy.z) << "the red box is drawn";
}

}  // namespace
}  // namespace qv::test
