/*
 * Ties a particle simulation to a game object. Enabling enters the effect in the live set of
 * billboard sources, LateUpdate steps the simulation with the object's transform, and Billboards
 * turns the particles into one batch. Colour, end size and stretch are read from the settings at
 * each batch, so a change shows on particles already in the air.
 */
#include "engine/anim/ParticleEffect.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveSet.h"

namespace qv {

// Each effect takes the next value of one shared sequence, so effects made in the same order get
// the same seeds in every run.
uint32_t ParticleEffect::NextSeed() {
    static uint32_t next = 0x2545f491u;
    next = next * 1664525u + 1013904223u;
    return next;
}

// Nothing but the picture reads an effect's particles, so a run that makes no picture leaves
// effects out of the frame's walk altogether.
ParticleEffect::ParticleEffect(ParticleSettings s) : settings(std::move(s)), simulation_(NextSeed()) {
    SetVisualOnly(true);
}

ParticleEffect::~ParticleEffect() { LiveSet<BillboardSource>::Remove(this); }

void ParticleEffect::Play() { simulation_.Play(); }

void ParticleEffect::Stop(bool clear) { simulation_.Stop(clear); }

void ParticleEffect::Emit(int count) {
    if (!stepping_) return;
    simulation_.Emit(count, settings, EmitterPlace(transform()));
}

void ParticleEffect::Simulate(float seconds) {
    simulation_.Step(seconds, settings, EmitterPlace(transform()));
}

void ParticleEffect::OnEnable() {
    LiveSet<BillboardSource>::Add(this);
    // Holds for each enabling, not just the first: OnDisable has stopped and cleared the
    // simulation, so Play starts a fresh cycle.
    if (settings.playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    LiveSet<BillboardSource>::Remove(this);
    simulation_.Stop(true);
}

void ParticleEffect::OnDestroy() { LiveSet<BillboardSource>::Remove(this); }

void ParticleEffect::LateUpdate() {
    if (!stepping_) return;
    Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const BillboardBatch* ParticleEffect::Billboards() {
    batch_.texture = texture;
    batch_.blend = settings.blend;
    batch_.layer = gameObject ? gameObject->layer : 0;
    batch_.fadeHeight = settings.groundFadeHeight;
    if (settings.groundFadeHeight > 0) {
        // The plane's value at a point is its height above the ground: with the emitter at y = 3
        // and groundBelow 1, the last term is -2, so a point at y = 2 gives 0.
        batch_.fadePlane = {0, 1, 0, settings.groundBelow - transform()->position().y};
    }
    batch_.instances.clear();
    const auto& ps = simulation_.particles();
    if (ps.empty()) return &batch_;
    const bool local = settings.space == ParticleSpace::Local;
    const glm::mat4 emitter = local ? transform()->localToWorldMatrix() : glm::mat4(1);
    batch_.instances.reserve(ps.size());
    for (const Particle& p : ps) {
        const float t = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The same velocity formula as in CatchUp, so a streak points the way the particle moves.
        glm::vec3 velocity = p.launch * glm::mix(1.0f, settings.endSpeed, t) + p.fall;
        glm::vec3 position = p.position;
        if (local) {
            position = glm::vec3(emitter * glm::vec4(position, 1));
            // The 0 leaves the emitter's translation out; a velocity takes only its rotation and
            // scale.
            velocity = glm::vec3(emitter * glm::vec4(velocity, 0));
        }
        const float size = p.size * glm::mix(1.0f, settings.endSize, t);
        const glm::vec3 stretch = velocity * settings.stretch;
        batch_.instances.push_back({glm::vec4(position, size), glm::mix(settings.startColor, settings.endColor, t),
                                    glm::vec4(stretch, p.rotation)});
    }
    return &batch_;
}

}  // namespace qv
