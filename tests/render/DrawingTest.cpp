/*
 * Draws small scenes on a hidden device and judges them by pixels read back and by the renderer's
 * counters. Each test calls Open, then QV_REQUIRE_GL, then Build, then Draw, since Draw needs the
 * renderer that Open makes and the scene that Build loads. Build fills the pointers a test
 * captured, which lets it change a light, a camera or a profile between two draws and compare the
 * results. Plain clear colours and unlit materials keep the expected pixels known in advance,
 * within a small tolerance.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessRenderer.h"
#include "TestLooks.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/BillboardSource.h"
#include "engine/render/Light.h"
#include "engine/render/LiveSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"

namespace qv::test {

namespace {

// Compares colour only: alpha is dropped, so two pixels that differ in nothing but alpha are at
// distance 0.
float Distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

// The spread between the strongest and weakest channel, not divided by brightness: grey gives 0,
// and (0.55, 0.45, 0.4) gives 0.15.
float Saturation(glm::vec4 c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo;
}

Camera* MakeCamera(glm::vec3 at, glm::vec3 target, glm::vec4 clear = glm::vec4(0, 0, 0, 1)) {
    GameObject* go = GameObject::Create("Camera");
    // The position comes before LookAt, which aims from where the object stands at that moment.
    go->transform->localPosition = at;
    go->transform->LookAt(target);
    Camera* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = clear;
    return cam;
}

class DrawingTest : public HeadlessRenderer {
protected:
    // TearDown releases the renderer and the device first; the world is a member and goes later,
    // with the fixture itself.
    Harness harness;

    // The scene is built before this returns, so locals that the callback captures by reference
    // are set and ready on the test's next line.
    void Build(std::function<void()> build) {
        harness.world().RegisterScene(0, "Scene", [build](Scene&) { build(); });
        harness.LoadNow(0);
    }
    PixelImage Draw() {
        renderer->Render(harness.world());
        return renderer->ReadScreen();
    }
};

}  // namespace

TEST_F(DrawingTest, ThousandsOfSharedMeshesTakeFewDrawCalls) {
    Open(160, 90);
    QV_REQUIRE_GL();
    Build([] {
        MakeCamera({0, 40, -60}, {0, 0, 20});
        auto box = MeshBuilder::Box();
        auto ball = MeshBuilder::Sphere(0.5f, 8, 6);
        std::shared_ptr<Material> mats[4];
        for (auto& m : mats) m = Material::Create("M", {0.5f, 0.5f, 0.5f, 1});
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("Item");
            // Lays out 50 columns and 40 rows, x from -25 to 24 and z from 0 to 58.5. Since i % 2
            // follows from i % 4, the ball meets only materials 0 and 2 and the box only 1 and 3,
            // which makes four pairs.
            go->transform->localPosition = {(i % 50) - 25.0f, 0, (i / 50) * 1.5f};
            go->AddComponent<MeshRenderer>(i % 2 ? box : ball, mats[i % 4]);
        }
    });
    // The far rows are specks on a screen this small; this counts the batching, so all are drawn.
    renderer->smallestOnScreen = 0;
    Draw();
    // 2 meshes x 4 materials = at most 8 batches, plus the fullscreen pass.
    EXPECT_LE(renderer->stats().drawCalls, 9);
    // A low draw call count would also come from drawing next to nothing, so these floors show
    // that most of the crowd was there. The slack leaves room for items outside the view.
    EXPECT_GT(renderer->stats().meshesDrawn, 1000);
    EXPECT_GT(renderer->stats().triangles, 20000);
}

TEST_F(DrawingTest, AStrongProfileIsRicherDarkerAtTheEdgesAndSwappable) {
    Open(160, 90);
    QV_REQUIRE_GL();
    PostProcessVolume* volume = nullptr;
    Build([&] {
        // Nothing but the clear colour is in view, so any difference between the centre and a
        // corner is the profile's doing.
        MakeCamera({0, 0, -5}, {0, 0, 0}, {0.55f, 0.45f, 0.4f, 1});
        volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    });
    const auto mild = MildLook();
    const auto strong = StrongLook();
    volume->profile = mild;
    const PixelImage a = Draw();
    volume->profile = strong;
    const PixelImage b = Draw();
    EXPECT_GT(Saturation(b.GetPixel(80, 45)), Saturation(a.GetPixel(80, 45)) + 0.05f);
    EXPECT_LT(b.GetPixel(2, 2).r, a.GetPixel(2, 2).r - 0.05f) << "the strong vignette darkens the corners";
    // The same profile object as in the first picture, so a match shows that nothing of the strong
    // look lingers in the renderer.
    volume->profile = mild;
    EXPECT_LT(Distance(Draw().GetPixel(80, 45), a.GetPixel(80, 45)), 0.01f) << "swapping back restores the look";
}

// The glow is worked out in a picture a quarter of the scene's size a side, which follows the
// scene when the render scale changes, and still spreads light past a bright object's edge.
TEST_F(DrawingTest, GlowSpreadsPastABrightEdgeFromItsSmallPicture) {
    Open(160, 90);
    QV_REQUIRE_GL();
    PostProcessVolume* volume = nullptr;
    Build([&] {
        MakeCamera({0, 0, -5}, {0, 0, 0}, {0.05f, 0.05f, 0.05f, 1});
        auto white = Material::Create("White", {1, 1, 1, 1});
        white->shader = MaterialShader::Unlit;
        GameObject::Create("Lamp")->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), white);
        volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    });
    // Drawn while the volume has no profile yet, as the baseline for both the glow and the
    // untouched corner.
    const PixelImage plain = Draw();
    volume->profile = std::make_shared<PostProcessProfile>(PostProcessProfile{.bloom = 1.0f, .bloomThreshold = 0.5f});
    const PixelImage glowing = Draw();
    // Held as a reference through the later Draw, so the last check reads the target's new size
    // without asking for it again.
    const RenderTexture& glow = renderer->postProcessor().glowTarget();
    // 160 / 4 is 40, and 90 / 4 is 22.5, cut down to 22.
    EXPECT_EQ(glm::ivec2(glow.width(), glow.height()), glm::ivec2(40, 22));
    // The box fills about 28 pixels round the middle; a few pixels past its edge is dark without glow.
    int edge = 80;
    while (edge < 159 && plain.GetPixel(edge, 45).r > 0.5f) ++edge;
    // Measured from the edge found in the plain picture, so the check does not hang on the exact
    // projection. If the box filled the row, the walk would stop at 159 and this would be 163, off
    // the picture, where both images read zero and the glow check fails.
    const int outside = edge + 4;
    EXPECT_LT(plain.GetPixel(outside, 45).r, 0.1f);
    EXPECT_GT(glowing.GetPixel(outside, 45).r, plain.GetPixel(outside, 45).r + 0.03f) << "the glow reaches past the edge";
    EXPECT_LT(Distance(glowing.GetPixel(2, 2), plain.GetPixel(2, 2)), 0.01f) << "and not across the screen";

    renderer->renderScale = 0.5f;
    Draw();
    // Half scale makes the scene 80 by 45, and a quarter of that is 20 by 11.25, cut down to 11.
    // The Draw before it is needed, because the target follows the scale when a frame is rendered.
    EXPECT_EQ(glm::ivec2(glow.width(), glow.height()), glm::ivec2(20, 11));
}

// A long mesh seen near one end (a stretch of road) draws only the runs of triangles in view,
// and still fills what the camera sees.
TEST_F(DrawingTest, ALongMeshDrawsOnlyThePartInView) {
    Open(160, 90);
    QV_REQUIRE_GL();
    auto road = MeshBuilder::Plane({4, 400}, 64);
    Build([&] {
        Camera* cam = MakeCamera({0, 6, -195}, {0, 0, -185});
        // The view looks down and forward from z -195, so a far plane at 40 meets the ground near
        // z -152. With the road running from -200 to 200, that leaves about an eighth of its
        // length in reach, well under the quarter allowed below.
        cam->farClipPlane = 40;
        auto grey = Material::Create("Grey", {0.5f, 0.5f, 0.5f, 1});
        grey->shader = MaterialShader::Unlit;
        GameObject::Create("Road")->AddComponent<MeshRenderer>(road, grey);
    });
    const PixelImage shot = Draw();
    EXPECT_LT(Distance(shot.GetPixel(80, 45), {0.5f, 0.5f, 0.5f, 1}), 0.03f) << "the road in the middle of the view";
    EXPECT_GT(renderer->stats().triangles, 0);
    EXPECT_LT(renderer->stats().triangles, static_cast<int64_t>(road->triangleCount() / 4));
}

// A caster behind the camera goes into the shadow map only when the sun throws its shadow
// forward, into the view; thrown backwards, it could never be seen.
TEST_F(DrawingTest, ACasterBehindTheCameraCastsOnlyWhereItsShadowIsSeen) {
    Open(160, 90);
    QV_REQUIRE_GL();
    Light* light = nullptr;
    Build([&] {
        MakeCamera({0, 2, 0}, {0, 2, 10});
        light = GameObject::Create("Sun")->AddComponent<Light>();
        GameObject* tower = GameObject::Create("Tower");
        // Behind and above the camera, which looks along +z from the origin, so the tower itself
        // stays out of view and can matter only through its shadow.
        tower->transform->localPosition = {0, 20, -5};
        tower->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), Material::Create("Grey", {0.5f, 0.5f, 0.5f, 1}));
    });
    // Down and forward at 45 degrees: from a height of 20 the shadow travels 20 along z, from -5
    // to 15, ahead of the camera.
    light->transform()->LookAt(light->transform()->position() + glm::vec3(0, -1, 1));
    Draw();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 1) << "the shadow falls ahead, into the view";
    // The same slope backwards takes the shadow from z -5 to -25, away from the view.
    light->transform()->LookAt(light->transform()->position() + glm::vec3(0, -1, -1));
    Draw();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0) << "the shadow falls behind the camera";
}

TEST_F(DrawingTest, RenderScaleDrawsSmallerAndFillsTheScreen) {
    Open(200, 100);
    QV_REQUIRE_GL();
    Build([] { MakeCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.6f, 0.3f, 1}); });
    renderer->renderScale = 0.5f;
    const PixelImage shot = Draw();
    EXPECT_EQ(renderer->renderSize(), glm::ivec2(100, 50));
    EXPECT_EQ(shot.width(), 200);
    // The last pixel of the full-size screen: it has the clear colour only if the 100 by 50
    // picture was stretched over the whole window.
    EXPECT_LT(Distance(shot.GetPixel(199, 99), {0.2f, 0.6f, 0.3f, 1}), 0.02f);
    // Integer division gives 66 by 33. No Draw follows, so the new size has to be readable at
    // once.
    renderer->SetRenderResolution(200 / 3, 100 / 3);
    EXPECT_EQ(renderer->renderSize().x, 66);
}

TEST_F(DrawingTest, SplitScreenCamerasDrawTheirOwnHalves) {
    Open(160, 90);
    QV_REQUIRE_GL();
    Build([] {
        Camera* top = MakeCamera({0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
        // The rectangle measures y upwards from the bottom, while picture rows count from the top.
        // The range 0.5 to 1 is therefore rows 0 to 44, and row 10 below reads red.
        top->rect = {0, 0.5f, 1, 0.5f};
        Camera* bottom = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
        bottom->rect = {0, 0, 1, 0.5f};
        bottom->depth = 1;
    });
    const PixelImage shot = Draw();
    EXPECT_LT(Distance(shot.GetPixel(80, 10), {1, 0, 0, 1}), 0.02f);
    EXPECT_LT(Distance(shot.GetPixel(80, 80), {0, 0, 1, 1}), 0.02f);
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(DrawingTest, CameraWithTargetTextureDrawsOffscreen) {
    Open(64, 64);
    QV_REQUIRE_GL();
    auto target = std::make_shared<RenderTexture>(32, 16, 16);
    Build([&] {
        Camera* screen = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
        // Has the same pose as the screen's camera but a blue background, so a corner pixel tells
        // which camera drew a picture.
        Camera* mirror = MakeCamera({0, 0, -5}, {0, 0, 0}, {0.1f, 0.2f, 0.9f, 1});
        mirror->targetTexture = target;
        auto white = Material::Create("White", {1, 1, 1, 1});
        white->shader = MaterialShader::Unlit;
        GameObject::Create("Box")->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), white);
        (void)screen;
    });
    const PixelImage screen = Draw();
    // Read after Draw, because the one Render call serves both the screen and the texture.
    const PixelImage picture = target->ReadPixels();
    // Stops the test on a wrong size, since the pixel positions below are chosen for 32 by 16.
    ASSERT_EQ(picture.width(), 32);
    EXPECT_LT(Distance(picture.GetPixel(1, 1), {0.1f, 0.2f, 0.9f, 1}), 0.02f);
    EXPECT_LT(Distance(picture.GetPixel(16, 8), {1, 1, 1, 1}), 0.02f) << "the box in the middle";
    EXPECT_LT(Distance(screen.GetPixel(1, 1), {0, 0, 0, 1}), 0.02f) << "the screen keeps its own camera";
}

// A small picture (a mirror) can be drawn every other frame and keep its picture in between;
// a target made anew (resized) is drawn at once rather than left empty for a frame.
TEST_F(DrawingTest, ATargetCameraRefreshedEveryOtherFrameKeepsItsPicture) {
    Open(64, 64);
    QV_REQUIRE_GL();
    auto target = std::make_shared<RenderTexture>(32, 16, 16);
    Build([&] {
        MakeCamera({0, 0, -5}, {0, 0, 0});
        Camera* mirror = MakeCamera({0, 0, -5}, {0, 0, 0}, {0.1f, 0.2f, 0.9f, 1});
        mirror->targetTexture = target;
        mirror->refreshInterval = 2;
    });
    std::vector<int> cameras;
    for (int frame = 0; frame < 4; ++frame) {
        Draw();
        cameras.push_back(renderer->stats().cameras);
        // Read on every frame, including those the mirror sits out, where the blue must be left
        // over from the frame before.
        EXPECT_LT(Distance(target->ReadPixels().GetPixel(1, 1), {0.1f, 0.2f, 0.9f, 1}), 0.02f) << "frame " << frame;
    }
    // The screen's camera counts in each frame and the mirror joins it in frames 0 and 2.
    EXPECT_EQ(cameras, (std::vector<int>{2, 1, 2, 1}));
    target->Resize(24, 16);
    Draw();
    EXPECT_EQ(renderer->stats().cameras, 2) << "a target made anew is drawn at once";
}

// A small picture (a mirror) can go without the particles, while the screen keeps them.
TEST_F(DrawingTest, ACameraCanGoWithoutParticles) {
    Open(64, 64);
    QV_REQUIRE_GL();
    // Not a component, so no scene registers it: the test adds it to the live set and removes it
    // by hand.
    struct Puff : BillboardSource {
        BillboardBatch batch;
        const BillboardBatch* Billboards() override { return &batch; }
    } puff;
    puff.batch.instances.push_back(BillboardInstance{{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}});
    // This hands over the address of a local, so the Remove at the end must run before the
    // function returns. The checks in between are EXPECT and not ASSERT for that reason: a failure
    // still reaches the Remove. A skipped test has already returned before this line.
    LiveSet<BillboardSource>::Add(&puff);
    Camera* mirror = nullptr;
    Build([&] {
        MakeCamera({0, 0, -5}, {0, 0, 0});
        mirror = MakeCamera({0, 0, -5}, {0, 0, 0});
        mirror->targetTexture = std::make_shared<RenderTexture>(32, 16, 16);
    });
    Draw();
    // The counter adds up over cameras, one puff times two, and starts again with each frame: the
    // next Draw gives 1 and not 3.
    EXPECT_EQ(renderer->stats().billboards, 2) << "both cameras draw the puff";
    mirror->drawParticles = false;
    Draw();
    EXPECT_EQ(renderer->stats().billboards, 1) << "only the screen's camera draws it";
    LiveSet<BillboardSource>::Remove(&puff);
}

TEST_F(DrawingTest, DisabledOrInactiveRenderersAreNotDrawn) {
    Open(64, 64);
    QV_REQUIRE_GL();
    MeshRenderer* renderer3d = nullptr;
    Build([&] {
        MakeCamera({0, 0, -5}, {0, 0, 0});
        auto white = Material::Create("White", {1, 1, 1, 1});
        white->shader = MaterialShader::Unlit;
        renderer3d = GameObject::Create("Box")->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), white);
    });
    EXPECT_GT(Draw().GetPixel(32, 32).r, 0.9f);
    renderer3d->SetEnabled(false);
    EXPECT_LT(Draw().GetPixel(32, 32).r, 0.1f);
    // Switched back on first, so the last dark picture can come only from the inactive object.
    renderer3d->SetEnabled(true);
    renderer3d->gameObject->SetActive(false);
    EXPECT_LT(Draw().GetPixel(32, 32).r, 0.1f);
}

}  // namespace qv::test

namespace qv::test {

namespace {

// One camera distance and what it should lead to: farHasTriangles chooses between a coarse sphere
// and an empty mesh as the far version, and drawsFar says which of the two meshes is expected on
// screen.
struct FarVersionCase {
    const char* name;
    float cameraDistance;
    bool farHasTriangles;
    bool drawsFar;
};

void PrintTo(const FarVersionCase& c, std::ostream* os) { *os << c.name; }

class FarVersionTest : public DrawingTest, public ::testing::WithParamInterface<FarVersionCase> {};

}  // namespace

// A mesh with a coarser far version: the camera's distance picks which one is drawn, and an
// empty far version never blanks the object out.
TEST_P(FarVersionTest, TheCamerasDistancePicksTheVersion) {
    const FarVersionCase& c = GetParam();
    Open(64, 64);
    QV_REQUIRE_GL();
    auto full = MeshBuilder::Sphere(1, 32, 24);
    full->farVersion = c.farHasTriangles ? MeshBuilder::Sphere(1, 6, 4) : std::make_shared<Mesh>();
    // The switch lies at 20: the case at 10 draws the full sphere and the one at 30 the coarse
    // one, while an empty far version at 30 falls back to the full sphere.
    full->farDistance = 20;
    Build([&] {
        MakeCamera({0, 0, -c.cameraDistance}, {0, 0, 0});
        auto white = Material::Create("White", {1, 1, 1, 1});
        white->shader = MaterialShader::Unlit;
        GameObject::Create("Ball")->AddComponent<MeshRenderer>(full, white);
    });
    EXPECT_GT(Draw().GetPixel(32, 32).r, 0.9f);
    // Both versions look white in the middle, so only the triangle count can tell them apart.
    const size_t drawn = c.drawsFar ? full->farVersion->triangleCount() : full->triangleCount();
    // One more for the screen pass.
    EXPECT_EQ(renderer->stats().triangles, static_cast<int64_t>(drawn) + 1);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Distances, FarVersionTest,
                         ::testing::Values(FarVersionCase{"near", 10, true, false},
                                           FarVersionCase{"far", 30, true, true},
                                           FarVersionCase{"farWithAnEmptyStandIn", 30, false, false}),
                         [](const ::testing::TestParamInfo<FarVersionCase>& p) { return std::string(p.param.name); });

}  // namespace qv::test
