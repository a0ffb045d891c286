#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"

namespace qv::test {
namespace {

ParticleEffect* SmokeEffect() {
    ParticleSettings s;
    s.emissionRate = 60;
    s.lifetime = {2, 2};
    s.playOnAwake = true;
    return GameObject::Create("Smoke")->AddComponent<ParticleEffect>(s);
}

// Runs a second of a scene with a smoke effect (which also bursts five at the start) and asks
// `check` about it at the end, while the run still stands.
template <class Check>
void RunSmoke(EngineSystems* systems, Check check) {
    Harness h;
    if (systems) systems->Attach(h.loop(), h.world());
    ParticleEffect* smoke = nullptr;
    h.world().RegisterScene(0, "Smoke", [&](Scene&) { smoke = SmokeEffect(); });
    h.LoadNow(0);
    smoke->Emit(5);
    h.Seconds(1);
    check(*smoke);
}

// A run that can never make a picture spends nothing on particles; asked outright, an effect
// still steps, and the switch goes back as it was when the run's systems go.
TEST(EffectStepping, ARunWithoutARendererDoesNotStepEffects) {
    ASSERT_TRUE(ParticleEffect::stepping());
    {
        EngineSystems blind;
        RunSmoke(&blind, [](ParticleEffect& smoke) {
            EXPECT_FALSE(ParticleEffect::stepping());
            EXPECT_EQ(smoke.particleCount(), 0);
            smoke.Simulate(0.5f);
            EXPECT_GT(smoke.particleCount(), 0) << "Simulate steps when asked";
        });
    }
    EXPECT_TRUE(ParticleEffect::stepping());
    // A harness alone, with no engine systems, steps them as before.
    RunSmoke(nullptr, [](ParticleEffect& smoke) { EXPECT_GT(smoke.particleCount(), 30); });
}

TEST(EffectStepping, ADrawingRunStepsThemEvenWhenOnlyCapturing) {
    EngineSystems drawing({.draw = true, .width = 320, .height = 180});
    if (!drawing.ok()) GTEST_SKIP() << "no offscreen GL context here: " << drawing.error();
    drawing.drawEachFrame = false;
    RunSmoke(&drawing, [](ParticleEffect& smoke) { EXPECT_GT(smoke.particleCount(), 30); });
}

}  // namespace
}  // namespace qv::test
