/*
 * Ready-made settings for common effects. Each function starts from the defaults and changes what
 * sets its effect apart, so a changed default reaches the presets that leave it alone. Each end
 * colour has alpha 0, which fades a particle out before it dies. None of them sets playOnAwake, so
 * the effect waits for Play.
 */
#include "engine/anim/ParticleSettings.h"

namespace qv {

ParticleSettings ParticleSettings::Smoke() {
    ParticleSettings s;
    s.lifetime = {1.2f, 2.0f};
    s.speed = {0.6f, 1.4f};
    s.size = {0.6f, 1.0f};
    s.endSize = 3.0f;
    s.endSpeed = 0.3f;
    s.rotationSpeed = {-1, 1};
    s.startColor = {0.78f, 0.78f, 0.8f, 0.55f};
    s.endColor = {0.85f, 0.85f, 0.88f, 0};
    // Upward, so smoke gathers rising speed: after a 2 s life it has gained 1.2 m/s.
    s.gravity = {0, 0.6f, 0};
    s.emissionRate = 30;
    s.coneAngle = 30;
    s.radius = 0.2f;
    return s;
}

ParticleSettings ParticleSettings::Sparks() {
    ParticleSettings s;
    s.lifetime = {0.25f, 0.55f};
    s.speed = {5, 10};
    s.size = {0.04f, 0.08f};
    s.startColor = {1.0f, 0.85f, 0.4f, 1};
    s.endColor = {1.0f, 0.35f, 0.05f, 0};
    s.gravity = {0, -9.81f, 0};
    s.emissionRate = 80;
    s.coneAngle = 35;
    s.blend = BlendMode::Additive;
    // At a speed of 10 the streak is 0.5 long, far more than the spark's own size.
    s.stretch = 0.05f;
    return s;
}

ParticleSettings ParticleSettings::Flames() {
    ParticleSettings s;
    s.lifetime = {0.35f, 0.7f};
    s.speed = {1.5f, 3.0f};
    s.size = {0.35f, 0.6f};
    s.endSize = 0.3f;
    s.rotationSpeed = {-2, 2};
    s.startColor = {1.0f, 0.6f, 0.2f, 0.55f};
    s.endColor = {0.9f, 0.15f, 0.02f, 0};
    s.gravity = {0, 2.0f, 0};
    s.emissionRate = 60;
    s.coneAngle = 12;
    s.radius = 0.15f;
    s.blend = BlendMode::Additive;
    return s;
}

ParticleSettings ParticleSettings::Explosion() {
    ParticleSettings s;
    // Outlasts the particles: the burst at 0.1 s can live until about 1.4 s.
    s.duration = 1.5f;
    s.loop = false;
    s.lifetime = {0.6f, 1.3f};
    s.speed = {4, 11};
    s.size = {1.0f, 2.0f};
    s.endSize = 2.5f;
    s.endSpeed = 0.1f;
    s.rotationSpeed = {-1.5f, 1.5f};
    // Alpha blended, so the fireball keeps its colour and turns to smoke instead of glowing white.
    s.startColor = {1.0f, 0.58f, 0.16f, 0.9f};
    s.endColor = {0.3f, 0.27f, 0.26f, 0};
    s.gravity = {0, 1.0f, 0};
    s.emissionRate = 0;
    s.bursts = {{0, 60}, {0.1f, 25}};
    s.shape = ParticleShape::Sphere;
    s.radius = 0.6f;
    s.blend = BlendMode::Transparent;
    return s;
}

ParticleSettings ParticleSettings::SpeedLines() {
    ParticleSettings s;
    s.lifetime = {0.25f, 0.4f};
    s.speed = {30, 45};
    s.size = {0.03f, 0.06f};
    s.startColor = {1, 1, 1, 0.7f};
    s.endColor = {1, 1, 1, 0};
    s.emissionRate = 70;
    s.shape = ParticleShape::Box;
    s.boxSize = {14, 7, 2};
    // No spread, so every line runs straight along the emitter's +z, from a start point anywhere
    // in the box.
    s.coneAngle = 0;
    s.space = ParticleSpace::Local;
    s.blend = BlendMode::Additive;
    s.stretch = 0.08f;
    return s;
}

}  // namespace qv
