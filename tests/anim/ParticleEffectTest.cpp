/*
 * Tests how particle effects emit, age and stop, mostly through counts that follow from rate times
 * time. Make builds a scene with one effect and loads it, after which the test plays the effect
 * and advances the harness by known amounts. The last test steps a ParticleSimulation directly,
 * with no scene. Counts allow a particle or two of slack where emission and frame boundaries may
 * not line up.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace qv::test {

namespace {

// Equal lower and upper limits take the chance out of lifetime and speed, so the number alive can
// be worked out.
ParticleSettings Steady(float rate, float life) {
    ParticleSettings s;
    s.emissionRate = rate;
    s.lifetime = {life, life};
    s.speed = {1, 1};
    return s;
}

class ParticleEffectTest : public ::testing::Test {
protected:
    Harness harness;
    ParticleEffect* effect = nullptr;

    void SetUp() override { Time::Reset(); }
    void Make(ParticleSettings settings) {
        // The settings are captured by copy, so the registered builder does not depend on the
        // parameter, which is gone once Make returns.
        harness.world().RegisterScene(0, "S", [&, settings](Scene&) {
            effect = GameObject::Create("Fx")->AddComponent<ParticleEffect>(settings);
        });
        harness.LoadNow(0);
    }
};

}  // namespace

TEST_F(ParticleEffectTest, PlayEmitsAtItsRateAndStopLetsParticlesDie) {
    Make(Steady(60, 1.0f));
    harness.Seconds(0.5);
    EXPECT_EQ(effect->particleCount(), 0) << "nothing before Play";
    effect->Play();
    harness.Seconds(0.5);
    // 60 a second for 0.5 s.
    EXPECT_NEAR(effect->particleCount(), 30, 1);
    effect->Play();  // already playing: no restart
    harness.Seconds(0.5);
    // A restart would have left about 30 here.
    EXPECT_NEAR(effect->particleCount(), 60, 1) << "a second of particles alive at a 1 s lifetime";
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    harness.Seconds(0.5);
    EXPECT_NEAR(effect->particleCount(), 30, 2) << "the older half has died, none new";
    // 1.1 s after Stop, so even the youngest particle has outlived its 1 s.
    harness.Seconds(0.6);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isAlive());
}

TEST_F(ParticleEffectTest, OneShotBurstsThenFinishes) {
    ParticleSettings s = ParticleSettings::Explosion();
    // Shortened so that the 2 s wait below is ample for the last particle to die.
    s.lifetime = {0.5f, 0.5f};
    Make(s);
    effect->Play();
    harness.Frames(1);
    EXPECT_EQ(effect->particleCount(), 60);
    harness.Seconds(0.1);
    // The preset's later emission adds 25 to the 60 of the first frame, and none has reached 0.5 s
    // yet.
    EXPECT_EQ(effect->particleCount(), 85);
    harness.Seconds(2.0);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying()) << "a one-shot effect ends once it has emitted and died out";
}

TEST_F(ParticleEffectTest, CapGravityAndSpace) {
    // 1000 a second would give 500 in half a second, so the cap of 50 is what limits the count.
    ParticleSettings s = Steady(1000, 5);
    s.maxParticles = 50;
    s.gravity = {0, -10, 0};
    s.coneAngle = 0;
    Make(s);
    effect->Play();
    harness.Seconds(0.5);
    EXPECT_EQ(effect->particleCount(), 50);
    const Particle& first = effect->particles().front();
    // The oldest particle has fallen for nearly 0.5 s at 10 units per second squared, about 1.2
    // units, while moving about 0.5 along z at speed 1.
    EXPECT_LT(first.position.y, -0.5f) << "gravity pulls them down";
    EXPECT_GT(first.position.z, 0.3f) << "launched along the object's +z";

    // World-space particles stay where they were born; local ones move with the object.
    effect->transform()->localPosition = {100, 0, 0};
    EXPECT_LT(effect->Billboards()->instances.front().positionSize.x, 1.0f);
    // Switching the space with no step in between shows that Billboards reads the setting when
    // called: the same particles are now placed relative to the object at x = 100.
    effect->settings.space = ParticleSpace::Local;
    EXPECT_GT(effect->Billboards()->instances.front().positionSize.x, 99.0f);
    EXPECT_EQ(effect->Billboards()->instances.size(), 50u);
}

TEST_F(ParticleEffectTest, DeactivatingClearsAndPlayOnAwakeRestarts) {
    ParticleSettings s = Steady(60, 1.0f);
    s.playOnAwake = true;
    Make(s);
    harness.Seconds(0.5);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_GT(effect->particleCount(), 20);
    effect->gameObject->SetActive(false);
    // Checked with no frame in between, so the clearing has to happen within SetActive itself.
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
    effect->gameObject->SetActive(true);
    // Play is not called here; playOnAwake starts the effect again on activation.
    EXPECT_TRUE(effect->isPlaying());
}

TEST(ParticlePresetTest, EveryPresetMakesVisibleParticles) {
    const ParticleSettings presets[] = {ParticleSettings::Smoke(), ParticleSettings::Sparks(), ParticleSettings::Flames(),
                                        ParticleSettings::Explosion(), ParticleSettings::SpeedLines()};
    for (const ParticleSettings& p : presets) {
        ParticleSimulation sim(7);
        sim.Play();
        // Ten steps make about 0.17 s, within which each preset must have emitted something still
        // alive.
        for (int i = 0; i < 10; ++i) sim.Step(1.0f / 60, p, glm::mat4(1));
        EXPECT_GT(sim.particles().size(), 0u);
        EXPECT_GT(p.startColor.a, 0.0f);
        EXPECT_GT(p.size.x, 0.0f);
    }
}

}  // namespace qv::test
