#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "HeadlessRenderer.h"
#include "TestLooks.h"
#include "ShowcaseScene.h"
#include "engine/app/Harness.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelImage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace qv::test {

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

float Distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }
float Brightness(glm::vec4 c) { return std::max({c.r, c.g, c.b}); }

// The screen pixel (rows from the top) where a world point lands.
glm::ivec2 ScreenPoint(const Camera& camera, glm::vec3 world) {
    const glm::vec3 v = camera.WorldToViewportPoint(world);
    return {static_cast<int>(v.x * kWidth), static_cast<int>((1 - v.y) * kHeight)};
}

// The whitest pixel (highest lowest channel) inside the box around a renderer, as drawn:
// a highlight of the sun is white whatever the paint.
float WhitestOver(const PixelImage& image, const Camera& camera, const GameObject& object) {
    const Bounds b = object.GetComponent<MeshRenderer>()->bounds();
    glm::ivec2 lo(kWidth, kHeight), hi(0, 0);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::ivec2 p = ScreenPoint(camera, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float best = 0;
    for (int y = std::max(0, lo.y); y < std::min(kHeight, hi.y); ++y) {
        for (int x = std::max(0, lo.x); x < std::min(kWidth, hi.x); ++x) {
            const glm::vec4 c = image.GetPixel(x, y);
            best = std::max(best, std::min({c.r, c.g, c.b}));
        }
    }
    return best;
}

class ScreenshotTest : public HeadlessRenderer {};

}  // namespace

TEST_F(ScreenshotTest, LitSceneWithSkyFogAndFinishes) {
    Open(kWidth, kHeight);
    QV_REQUIRE_GL();
    Harness h;
    ShowcaseScene scene;
    h.world().RegisterScene(0, "Showcase", [&](Scene&) { scene = ShowcaseScene::Build(); });
    h.LoadNow(0);
    h.Frames(1);
    renderer->Render(h.world());
    const PixelImage shot = renderer->ReadScreen();
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(shot.WritePNG((std::filesystem::temp_directory_path() / (name + ".png")).string()));
    std::error_code ignored;
    std::filesystem::create_directories("test-shots", ignored);
    if (!ignored) shot.WritePNG("test-shots/render-test.png");

    // Sky: blue at the top of the picture, bluer than at the horizon.
    const glm::vec4 top = shot.GetPixel(kWidth / 2, 3);
    EXPECT_GT(top.b, top.r + 0.2f) << "top of the screen should be sky blue";
    // Fog: far down the road the ground fades into the fog colour; near it does not.
    const glm::vec4 fog = glm::vec4(0.74f, 0.84f, 0.94f, 1);
    const glm::ivec2 far = ScreenPoint(*scene.camera, {-150, 0, 700});
    const glm::ivec2 near = ScreenPoint(*scene.camera, {-2, 0.05f, 2});
    EXPECT_LT(Distance(shot.GetPixel(far.x, far.y), fog), 0.12f) << "distant ground should be fogged";
    EXPECT_GT(Distance(shot.GetPixel(near.x, near.y), fog), 0.25f) << "near ground should not be fogged";
    // Light: the car's back faces the sun and is brighter than its shaded left side.
    const Transform* car = scene.shadedCar->transform;
    const glm::ivec2 back = ScreenPoint(*scene.camera, car->TransformPoint({0.3f, 0.45f, -2.1f}));
    const glm::ivec2 side = ScreenPoint(*scene.camera, car->TransformPoint({-0.95f, 0.4f, 1.0f}));
    EXPECT_GT(Brightness(shot.GetPixel(back.x, back.y)), Brightness(shot.GetPixel(side.x, side.y)) + 0.08f);
    // Finish: a smooth ball catches a bright highlight that the rough one lacks.
    EXPECT_GT(WhitestOver(shot, *scene.camera, *scene.smoothBall),
              WhitestOver(shot, *scene.camera, *scene.roughBall) + 0.3f);
    EXPECT_GT(renderer->stats().drawCalls, 0);

    // A strong look on the same frame, for a person to compare.
    PostProcessVolume* volume = PostProcessVolume::active();
    ASSERT_NE(volume, nullptr);
    volume->profile = StrongLook();
    renderer->Render(h.world());
    if (!ignored) renderer->ReadScreen().WritePNG("test-shots/render-test-boost.png");
}

}  // namespace qv::test
