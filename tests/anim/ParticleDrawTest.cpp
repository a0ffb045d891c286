/*
 * Renders particle effects without a window and checks both the number of draw calls and the
 * pixels. Each test opens a render target, builds a scene through the harness, starts the effects,
 * advances time and then renders, because the statistics and the screen describe the frame drawn
 * last. One test looks at a single effect up close; the other compares a track scene before and
 * after five presets start playing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessRenderer.h"
#include "ShowcaseScene.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace qv::test {

namespace {

class ParticleDrawTest : public HeadlessRenderer {};

}  // namespace

TEST_F(ParticleDrawTest, AnEffectDrawsInOneCallAndShows) {
    Open(96, 96);
    QV_REQUIRE_GL();
    Harness h;
    ParticleEffect* effect = nullptr;
    h.world().RegisterScene(0, "S", [&](Scene&) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform->localPosition = {0, 0, -6};
        Camera* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = {0, 0, 0, 1};
        ParticleSettings s = ParticleSettings::Flames();
        s.shape = ParticleShape::Sphere;
        // With no speed and no gravity the particles stay within the 0.5 sphere at the centre of
        // the view, and a 5 s lifetime means none dies in the half second simulated.
        s.speed = {0, 0};
        s.gravity = {0, 0, 0};
        s.radius = 0.5f;
        s.lifetime = {5, 5};
        // About 100 particles by the time of the shot, enough to cover the middle pixel.
        s.emissionRate = 200;
        effect = GameObject::Create("Fire")->AddComponent<ParticleEffect>(s);
    });
    h.LoadNow(0);
    effect->Play();
    h.Seconds(0.5);
    renderer->Render(h.world());
    const PixelImage shot = renderer->ReadScreen();
    // Background clear, one batch of billboards, the screen pass.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(renderer->stats().billboards, effect->particleCount());
    EXPECT_GT(shot.GetPixel(48, 48).r, 0.5f) << "additive fire glows in the middle";
    // A corner pixel lies outside the sphere and keeps the black background.
    EXPECT_LT(shot.GetPixel(2, 2).r, 0.05f);
}

TEST_F(ParticleDrawTest, PresetsOverTheTrackTakeOneBatchEach) {
    Open(960, 540);
    QV_REQUIRE_GL();
    Harness h;
    ShowcaseScene scene;
    std::vector<ParticleEffect*> effects;
    h.world().RegisterScene(0, "S", [&](Scene&) {
        scene = ShowcaseScene::Build();
        struct Placed {
            ParticleSettings settings;
            glm::vec3 at;
            glm::vec3 euler;
        };
        const Placed placed[] = {
            {ParticleSettings::Smoke(), {2.0f, 0.3f, 6.6f}, {-20, 180, 0}},
            {ParticleSettings::Sparks(), {3.5f, 0.2f, 9.0f}, {-30, 200, 0}},
            {ParticleSettings::Flames(), {-2.6f, 0.9f, 16.0f}, {-80, 0, 0}},
            {ParticleSettings::Explosion(), {6.0f, 2.0f, 45.0f}, {0, 0, 0}},
            {ParticleSettings::SpeedLines(), {0, 3.0f, 8.0f}, {0, 180, 0}},
        };
        for (const Placed& p : placed) {
            GameObject* go = GameObject::Create("Effect");
            go->transform->localPosition = p.at;
            go->transform->SetLocalEulerAngles(p.euler);
            effects.push_back(go->AddComponent<ParticleEffect>(p.settings));
        }
    });
    h.LoadNow(0);
    h.Frames(1);
    renderer->Render(h.world());
    // The baseline is taken with the effects already in the scene but not yet playing, so the
    // later difference comes from their particles.
    const int withoutParticles = renderer->stats().drawCalls;
    for (ParticleEffect* e : effects) e->Play();
    h.Seconds(0.35);
    renderer->Render(h.world());
    // One more call for each of the five effects, however many particles each has.
    EXPECT_EQ(renderer->stats().drawCalls, withoutParticles + 5);
    std::error_code ignored;
    std::filesystem::create_directories("test-shots", ignored);
    const PixelImage shot = renderer->ReadScreen();
    // The copy in the temporary directory is part of the test. The one in test-shots is a
    // convenience, skipped without failing if that directory cannot be created.
    EXPECT_TRUE(shot.WritePNG((std::filesystem::temp_directory_path() / "particles.png").string()));
    if (!ignored) shot.WritePNG("test-shots/render-particles.png");
}

}  // namespace qv::test
