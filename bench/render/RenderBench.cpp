// One frame of a 2,000-mesh, 20-material scene with a race screen's UI at 1280 x 720 through
// the offscreen driver,
// against a frame that only clears and presents.
#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace qv {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMeshes = 2000;
constexpr int kMaterials = 20;

// Members are destroyed in reverse order of declaration, so the harness with its scene goes first
// and the device, which the renderer was built on, goes last. Keep new members that need the GL
// context below the device.
struct Bench {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<Harness> harness;
    // Mean cost of a bare frame, measured once in Open and used as the divisor of the xEmptyFrame
    // counter.
    double emptyFrameSeconds = 0;
};

// The static is built on the first call and then shared, so the context and the scene are set up
// once for the whole run. Settings that one benchmark changes on the renderer therefore stay in
// force for the next.
Bench& Shared() {
    static Bench bench;
    return bench;
}

// A mild screen look, so that each frame pays for the post-processing pass as a race does.
std::shared_ptr<PostProcessProfile> MildLook() {
    auto p = std::make_shared<PostProcessProfile>();
    p->saturation = 1.08f;
    p->contrast = 1.04f;
    p->vignette = 0.18f;
    p->bloom = 0.25f;
    return p;
}

void BuildScene() {
    RenderSettings::skybox = Material::CreateSky("Sky", {0.13f, 0.34f, 0.75f, 1}, {0.74f, 0.84f, 0.94f, 1},
                                                 {0.36f, 0.42f, 0.36f, 1});
    RenderSettings::fog = true;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform->SetLocalEulerAngles({40, -30, 0});
    sun->AddComponent<Light>();
    sun->AddComponent<PostProcessVolume>()->profile = MildLook();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform->localPosition = {0, 45, -40};
    cam->transform->LookAt({0, 0, 45});
    // The farthest item lies about 153 units from the camera, so the far plane at 2000 cuts
    // nothing off.
    cam->AddComponent<Camera>()->farClipPlane = 2000;
    const std::shared_ptr<Mesh> meshes[] = {MeshBuilder::Box({1, 1, 1}), MeshBuilder::Sphere(0.6f, 16, 12),
                                            MeshBuilder::Cylinder(0.5f, 1, 16), MeshBuilder::Wedge({1, 1, 1.5f})};
    std::shared_ptr<Material> materials[kMaterials];
    for (int i = 0; i < kMaterials; ++i) {
        // Runs from 0 to 0.95 over the 20 materials, taking red from 0.3 up to 0.965 and green
        // from 0.8 down to 0.23.
        const float h = static_cast<float>(i) / kMaterials;
        // The last two arguments cycle with periods 3 and 4 (0, 0.45, 0.9 and 0, 1/3, 2/3, 1), so
        // a pair of them comes back only after 12 materials.
        materials[i] = Material::Create("M", {0.3f + 0.7f * h, 0.8f - 0.6f * h, 0.4f, 1}, (i % 3) * 0.45f, (i % 4) / 3.0f);
    }
    for (int i = 0; i < kMeshes; ++i) {
        GameObject* go = GameObject::Create("Item");
        // A grid of 50 columns by 40 rows. The integer division i / 50 picks the row, so item 137
        // is column 37 of row 2, at x = 24 and z = 5.
        go->transform->localPosition = {(i % 50) * 2.0f - 50, 0.5f, (i / 50) * 2.5f};
        go->transform->SetLocalEulerAngles({0, i * 17.0f, 0});
        // The mesh changes with every item and the material with every fourth, so each material
        // meets all four meshes. That makes 80 pairs of 25 items each; item 85, for example, takes
        // mesh 1 and material 1.
        go->AddComponent<MeshRenderer>(meshes[i % 4], materials[(i / 4) % kMaterials]);
    }
}

// A race screen's worth of UI: readouts, a meter, a button panel, a slider and labels.
void BuildUi() {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    for (int i = 0; i < 6; ++i) {
        Text* t = UiFactory::CreateText("Readout", root, i % 2 ? "248 KPH" : "2 / 6", 64, TextAnchor::MiddleCenter);
        // Steps of 300 with a width of 280 leave gaps of 20, so the readouts do not overlap.
        t->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {180.0f + i * 300, -80}, {280, 90});
    }
    Image* meter = UiFactory::CreateImage("Meter", root, {1, 0.6f, 0.1f, 1});
    meter->fillMethod = FillMethod::Radial360;
    meter->fillAmount = 0.5f;
    meter->gameObject->GetComponent<RectTransform>()->Place({1, 0}, {-200, 200}, {220, 220});
    for (int i = 0; i < 8; ++i) {
        Button* b = UiFactory::CreateButton("Button", root, "BOOST", {0.2f, 0.8f, 0.5f, 0.9f});
        // As with the readouts, the step of 220 is 20 more than the width of a button.
        b->gameObject->GetComponent<RectTransform>()->Place({0, 0}, {150.0f + i * 220, 120}, {200, 100});
    }
    Slider* s = UiFactory::CreateSlider("Slider", root, {600, 40}, {0.2f, 0.2f, 0.25f, 1}, {0.2f, 0.8f, 1, 1}, {1, 1, 1, 1});
    s->gameObject->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 40});
    s->SetValue(0.4f);
}

// Clearing and presenting, the least a frame can cost on this driver.
double EmptyFrameSeconds(GraphicsDevice& device) {
    const int frames = 60;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The default framebuffer is bound anew each time, so the result does not depend on what
        // earlier rendering left bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        device.Swap();
        // GL calls may return before their work is done. Waiting here puts that work inside the
        // measured time.
        glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Sets everything up on the first call and costs almost nothing on later ones. If no device can be
// made the benchmark is marked as skipped, and since the device stays null the next benchmark
// tries again.
bool Open(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.device) {
        GraphicsDeviceOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.mode = DisplayMode::Headless;
        options.vsync = false;
        std::string error;
        b.device = GraphicsDevice::Create(options, &error);
        if (!b.device) {
            state.SkipWithError(("no offscreen GL context: " + error).c_str());
            return false;
        }
        // The renderer takes the device by reference, so the device has to exist first.
        b.renderer = std::make_unique<RenderSystem>(*b.device);
        b.ui = std::make_unique<UiSystem>();
        b.harness = std::make_unique<Harness>();
        // Registering only stores the callback; the scene and its UI are built when scene 0 is
        // loaded below.
        b.harness->world().RegisterScene(0, "Bench", [](Scene&) {
            BuildScene();
            BuildUi();
        });
        b.harness->LoadNow(0);
        // One step before any timing keeps the objects' first-frame work out of the figures.
        b.harness->Frames(1);
        // Measured during setup, so the baseline is there even when a filter leaves BM_EmptyFrame
        // out.
        b.emptyFrameSeconds = EmptyFrameSeconds(*b.device);
    }
    return b.renderer->ok();
}

// Repeats the loop of EmptyFrameSeconds under the library's own timing, which gives the baseline a
// row in the table.
void BM_EmptyFrame(benchmark::State& state) {
    if (!Open(state)) return;
    GraphicsDevice& device = *Shared().device;
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        device.Swap();
        glFinish();
    }
}
// Time spent waiting in glFinish may not count as CPU time, so the wall clock is used.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: render scale in percent (quality levels draw the scene smaller), multisamples.
void BM_SceneFrame(benchmark::State& state) {
    if (!Open(state)) return;
    Bench& b = Shared();
    // Both settings are written before the loop because the renderer is shared: 50 becomes a scale
    // of 0.5.
    b.renderer->renderScale = static_cast<float>(state.range(0)) / 100.0f;
    b.renderer->msaaSamples = static_cast<int>(state.range(1));
    double total = 0;
    for (auto _ : state) {
        // The harness is not stepped inside the loop, so every iteration draws the same still
        // scene and no game update is timed.
        const auto start = std::chrono::steady_clock::now();
        b.renderer->Render(b.harness->world());
        // The UI goes over the finished scene and before the present. It is given the full window
        // size whatever the render scale is.
        b.ui->Draw(kWidth, kHeight);
        b.renderer->Present();
        glFinish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        total += s;
    }
    const RenderStats& stats = b.renderer->stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshes"] = stats.meshesDrawn;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // Mean frame time over the bare frame's: 0.9 s for 100 iterations is 0.009 s, which against
    // 0.0005 s gives 18.
    state.counters["xEmptyFrame"] = total / static_cast<double>(state.iterations()) / b.emptyFrameSeconds;
}
// The second and third runs each change one setting of the first, so the differences show what
// multisampling and resolution cost. Manual time makes the library use the values passed to
// SetIterationTime.
BENCHMARK(BM_SceneFrame)->Args({100, 4})->Args({100, 1})->Args({50, 4})->Unit(benchmark::kMillisecond)->UseManualTime();

// Argument: extra lights (a set's own lamps) on every lit surface, near ones reaching the whole
// scene. With none the frame must cost what it did before there were any.
void BM_SceneFrameExtraLights(benchmark::State& state) {
    if (!Open(state)) return;
    Bench& b = Shared();
    b.renderer->renderScale = 1.0f;
    b.renderer->msaaSamples = 1;
    // The list is global, so it is emptied before the lamps are added and again after the loop;
    // otherwise they would burden other benchmarks.
    RenderSettings::extraLights.clear();
    for (int i = 0; i < state.range(0); ++i) {
        ExtraLight lamp;
        // Lamps stand 10 apart from x = -15, so four of them end at x = 15.
        lamp.position = {static_cast<float>(i) * 10.0f - 15.0f, 12, 0};
        // No item is more than about 118 units from a lamp, so a range of 400 covers them all.
        lamp.range = 400;
        RenderSettings::extraLights.push_back(lamp);
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.renderer->Render(b.harness->world());
        b.renderer->Present();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    RenderSettings::extraLights.clear();
}
BENCHMARK(BM_SceneFrameExtraLights)->Arg(0)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime();

// The CPU side alone: gathering, culling and batching 2,000 renderers, without the GPU wait.
void BM_SceneFrameSubmitOnly(benchmark::State& state) {
    if (!Open(state)) return;
    Bench& b = Shared();
    b.renderer->renderScale = 1.0f;
    b.renderer->msaaSamples = 4;
    for (auto _ : state) {
        b.renderer->Render(b.harness->world());
        b.renderer->Present();
    }
    // Waits once, outside the timed loop, so that queued GPU work does not run on into the next
    // benchmark.
    glFinish();
}
// With neither real nor manual time asked for, the library goes by CPU time, which suits a measure
// of submission.
BENCHMARK(BM_SceneFrameSubmitOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
