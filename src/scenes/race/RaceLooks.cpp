/*
 * Describes the particle looks of the race and assembles the explosion. Each layer of the blast is
 * a function that returns settings for a given scale, most of them starting from OneShot, and
 * BuildExplosion hangs the layers under one root together with the bang. The tyre smoke and the
 * firework are handed out as bare settings, which the caller attaches to an emitter of its own.
 * The ring texture is the one thing explosions share.
 */
#include "scenes/race/RaceLooks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "frontend/GameMix.h"
#include "frontend/SoundBank.h"

namespace qv {

namespace {

constexpr int kRingTextureSize = 128;
constexpr float kRingRadius = 0.78f;  // of the half-size, where the ring is brightest
constexpr float kRingWidth = 0.12f;

// A thin soft ring, the shape of the shock wave, painted when first drawn: a race that draws
// nothing (a headless run) never needs the picture.
PixelImage PaintRing() {
    PixelImage image(kRingTextureSize, kRingTextureSize, 4);
    for (int y = 0; y < kRingTextureSize; ++y) {
        for (int x = 0; x < kRingTextureSize; ++x) {
            // Pixel centres are mapped to -1..1, so the ring is symmetric: x = 0 gives -0.996 and
            // x = 127 gives 0.996.
            const float dx = (x + 0.5f) / kRingTextureSize * 2 - 1, dy = (y + 0.5f) / kRingTextureSize * 2 - 1;
            const float off = (std::sqrt(dx * dx + dy * dy) - kRingRadius) / kRingWidth;
            // A bell curve across the ring: alpha is 1 at radius 0.78, about 0.03 at radius 1 (off
            // = 1.83) and practically 0 in the middle (off = -6.5), so the quad's border hardly
            // shows.
            image.SetPixel(x, y, {1, 1, 1, std::exp(-off * off)});
        }
    }
    return image;
}

std::shared_ptr<Texture> RingTexture() {
    // Made on the first call and shared by all later explosions. PaintRing is passed as a
    // function, not called here.
    static const std::shared_ptr<Texture> ring = std::make_shared<Texture>(
        kRingTextureSize, kRingTextureSize, PaintRing, TextureFilter::Bilinear, TextureWrap::Clamp);
    return ring;
}

// The base of the blast layers. With an emission rate of 0 the particles come from bursts alone,
// so a layer that sets no bursts shows nothing.
ParticleSettings OneShot(float duration) {
    ParticleSettings s;
    s.duration = duration;
    s.loop = false;
    s.playOnAwake = true;
    s.emissionRate = 0;
    s.shape = ParticleShape::Sphere;
    return s;
}

ParticleSettings Flash(float scale) {
    ParticleSettings s = OneShot(0.3f);
    s.bursts = {{0, 2}};
    s.lifetime = {0.14f, 0.2f};
    s.speed = {0, 0};
    s.size = glm::vec2(5.0f, 6.5f) * scale;
    s.endSize = 1.6f;
    s.startColor = {1.0f, 0.95f, 0.8f, 1};
    s.endColor = {1.0f, 0.6f, 0.2f, 0};
    s.radius = 0.1f;
    s.blend = BlendMode::Additive;
    return s;
}

// Hot in the middle, rising as it burns out, so the blast has a shape instead of a flat fog.
ParticleSettings Fireball(float scale) {
    ParticleSettings s = OneShot(0.5f);
    s.bursts = {{0, 26}, {0.06f, 14}};
    s.lifetime = {0.45f, 0.85f};
    // Speed grows with the square root of scale while size grows in proportion: at scale 4 the
    // sprites are four times as large but fly only twice as fast, 5 to 12.
    s.speed = glm::vec2(2.5f, 6.0f) * std::sqrt(scale);
    s.size = glm::vec2(0.9f, 1.6f) * scale;
    s.endSize = 2.0f;
    s.endSpeed = 0.15f;
    s.rotationSpeed = {-2, 2};
    s.startColor = {1.0f, 0.72f, 0.28f, 0.9f};
    s.endColor = {0.75f, 0.16f, 0.03f, 0};
    s.gravity = {0, 7.0f, 0};
    s.radius = 0.4f * scale;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings BlastSmoke(float scale) {
    ParticleSettings s = OneShot(0.6f);
    // Starts after both fireball bursts (0 and 0.06 s) and outlives them: the last smoke is gone
    // by 1.92 s, the last flame by 0.91 s.
    s.bursts = {{0.12f, 14}};
    s.lifetime = {1.1f, 1.8f};
    s.speed = glm::vec2(1.0f, 2.5f) * std::sqrt(scale);
    s.size = glm::vec2(1.0f, 1.6f) * scale;
    s.endSize = 2.6f;
    s.endSpeed = 0.2f;
    s.rotationSpeed = {-1, 1};
    s.startColor = {0.16f, 0.14f, 0.13f, 0.55f};
    s.endColor = {0.3f, 0.29f, 0.28f, 0};
    s.gravity = {0, 3.0f, 0};
    s.radius = 0.6f * scale;
    return s;
}

ParticleSettings Debris(float scale) {
    ParticleSettings s = OneShot(0.3f);
    s.bursts = {{0, 22}};
    s.lifetime = {0.8f, 1.3f};
    s.speed = glm::vec2(8.0f, 15.0f) * std::sqrt(scale);
    s.size = glm::vec2(0.12f, 0.26f) * scale;
    s.endSize = 0.8f;
    s.rotationSpeed = {-8, 8};
    s.startColor = {0.12f, 0.1f, 0.09f, 1};
    s.endColor = {0.1f, 0.09f, 0.08f, 0.7f};
    s.gravity = {0, -16, 0};
    s.stretch = 0.02f;
    return s;
}

ParticleSettings Embers(float scale) {
    // Starts from the debris, so speed, spin and end size carry over; a change to those in Debris
    // changes the embers too.
    ParticleSettings s = Debris(scale);
    s.bursts = {{0, 30}};
    s.lifetime = {0.4f, 0.9f};
    s.size = glm::vec2(0.05f, 0.1f) * scale;
    s.startColor = {1.0f, 0.85f, 0.45f, 1};
    s.endColor = {1.0f, 0.3f, 0.05f, 0};
    s.gravity = {0, -9.81f, 0};
    s.stretch = 0.05f;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ShockRing(float scale) {
    ParticleSettings s = OneShot(0.4f);
    s.bursts = {{0, 1}};
    // Equal ends leave no random spread. With one particle, no speed and no radius, the ring stays
    // centred on the blast.
    s.lifetime = {0.32f, 0.32f};
    s.speed = {0, 0};
    s.size = glm::vec2(2.0f) * scale;
    s.endSize = 6.0f;
    s.startColor = {1.0f, 0.93f, 0.8f, 0.8f};
    s.endColor = {1.0f, 0.75f, 0.45f, 0};
    s.radius = 0;
    s.blend = BlendMode::Additive;
    return s;
}

void Add(GameObject* root, const char* name, ParticleSettings settings, std::shared_ptr<Texture> texture = nullptr) {
    auto* effect = GameObject::Create(name, root->transform)->AddComponent<ParticleEffect>(settings);
    effect->texture = std::move(texture);
}

}  // namespace

// Scale affects only the picture and volume only the sound. The root is returned active with
// everything set to play on awake, so a caller that wants the blast later must switch it off, as
// the car builder does.
GameObject* BuildExplosion(const std::string& name, Transform* parent, glm::vec3 at, float scale, float volume) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform->localPosition = at;
    // Through the impacts group, so the music steps back under the bang.
    auto* bang = root->AddComponent<AudioSource>();
    bang->clip = SoundBank::Shared().Find(SoundBank::explosion);
    bang->outputGroup = GameMix::impactsGroup;
    bang->volume = volume;
    bang->playOnAwake = true;
    Add(root, "Flash", Flash(scale));
    Add(root, "Fireball", Fireball(scale));
    Add(root, "Smoke", BlastSmoke(scale));
    Add(root, "Debris", Debris(scale));
    Add(root, "Embers", Embers(scale));
    Add(root, "ShockRing", ShockRing(scale), RingTexture());
    return root;
}

ParticleSettings TyreSmoke(float groundBelow) {
    ParticleSettings s = ParticleSettings::Smoke();
    s.lifetime = {0.6f, 1.0f};
    s.speed = {0.8f, 1.6f};
    s.size = {0.45f, 0.75f};
    s.endSize = 2.6f;
    s.endSpeed = 0.25f;
    s.startColor = {0.82f, 0.82f, 0.84f, 0.42f};
    s.endColor = {0.88f, 0.88f, 0.9f, 0};
    s.gravity = {0, 0.35f, 0};
    s.coneAngle = 25;
    // Has to match the height at which the emitter is placed; the car builder uses one constant
    // for both.
    s.groundBelow = groundBelow;
    s.groundFadeHeight = 0.7f;
    return s;
}

ParticleSettings FireworkBurst(glm::vec4 colour, float period) {
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.duration = period;
    s.emissionRate = 0;
    // The burst comes once per period. Particles live up to 1.5 s, so a shorter period lets bursts
    // overlap.
    s.bursts = {{0, 110}};
    s.shape = ParticleShape::Sphere;
    s.radius = 0.3f;
    s.lifetime = {1.0f, 1.5f};
    s.speed = {12, 18};
    s.endSpeed = 0.25f;
    s.size = {0.6f, 0.9f};
    s.endSize = 0.5f;
    s.stretch = 0.09f;
    s.gravity = {0, -3, 0};
    // Alpha blended and fully saturated: added light would wash out to white on a bright sky.
    s.startColor = glm::vec4(glm::vec3(colour), 1);
    // The alpha passed in is ignored: sparks start opaque and fade to 0 while darkening, so (1,
    // 0.5, 0) ends as (0.6, 0.3, 0).
    s.endColor = glm::vec4(glm::vec3(colour) * 0.6f, 0);
    s.blend = BlendMode::Transparent;
    return s;
}

}  // namespace qv
