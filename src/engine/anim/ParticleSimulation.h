#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/ParticleSettings.h"

namespace qv {

class Transform;

// Where the emitter stands: a given matrix, or a transform that is read only when a particle is
// born in world space (most steps of most effects emit nothing, or emit in their own space).
class EmitterPlace {
public:
    explicit EmitterPlace(const glm::mat4& matrix) : matrix_(matrix), known_(true) {}
    explicit EmitterPlace(const Transform* transform) : transform_(transform) {}
    const glm::mat4& matrix() const;

private:
    const Transform* transform_ = nullptr;
    mutable glm::mat4 matrix_{1};
    mutable bool known_ = false;
};

struct Particle {
    glm::vec3 position;  // world or emitter space, as the settings say
    glm::vec3 launch;    // starting velocity; it fades to settings.endSpeed over life
    glm::vec3 fall;      // velocity gathered from gravity
    float age;
    float lifetime;
    float size;
    float rotation;
    float spin;
};

// The particles of one effect and their emission clock. Needs no GPU, so effects can be
// stepped and counted headless. Draws its randomness from its own generator, so particles
// never disturb the game's seeded random numbers.
//
// A step ages the particles and lets them be born and die at once, but only notes the motion;
// the particles move through the noted steps when someone looks at them. Nobody does in a run
// that draws nothing, and looking gives the very numbers that moving on every step would. The
// clocks are kept apart from the rest, so a step reads little memory, and the dead are swept
// out in batches.
class ParticleSimulation {
public:
    explicit ParticleSimulation(uint32_t seed = 1);

    void Play();
    // Stops emitting; the living particles run out their lives unless cleared.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count, const ParticleSettings& settings, const glm::mat4& emitter) {
        Emit(count, settings, EmitterPlace(emitter));
    }
    void Emit(int count, const ParticleSettings& settings, const EmitterPlace& emitter);
    void Step(float seconds, const ParticleSettings& settings, const glm::mat4& emitter) {
        Step(seconds, settings, EmitterPlace(emitter));
    }
    void Step(float seconds, const ParticleSettings& settings, const EmitterPlace& emitter);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return living_; }
    // The particles where they stand now, in the order they were born.
    const std::vector<Particle>& particles() const;

private:
    float Random01();
    float Range(glm::vec2 r) { return r.x + (r.y - r.x) * Random01(); }
    void EmitOne(const ParticleSettings& s, const EmitterPlace& emitter);
    void Emission(float seconds, const ParticleSettings& s, const EmitterPlace& emitter);
    void Age(float seconds);
    // Takes the dead out of the lists.
    void Sweep() const;
    // Moves every particle through the steps noted since it last moved.
    void CatchUp() const;
    // Drops the noted steps that no living particle still has to move through.
    void ForgetMotion();

    static constexpr size_t kStepsBeforeForgetting = 64;

    // What a step needs for moving the particles: its length and the settings it had.
    struct MotionStep {
        float seconds;
        float endSpeed;
        glm::vec3 gravity;
    };
    // A particle but for its clock.
    struct Body {
        glm::vec3 position;
        glm::vec3 launch;
        glm::vec3 fall;
        float size;
        float rotation;
        float spin;
        float movedAge;     // the age that position, fall and rotation stand at
        uint32_t nextMove;  // the first noted step it has not moved through
    };
    static bool Dead(float age, float lifetime) { return age >= lifetime; }

    // One entry per particle in each, in the order they were born; the dead stay until a sweep.
    mutable std::vector<float> ages_;
    mutable std::vector<float> lifetimes_;
    mutable std::vector<Body> bodies_;
    size_t living_ = 0;
    mutable std::vector<Particle> view_;
    mutable std::vector<MotionStep> steps_;  // the steps from stepBase_ on
    mutable uint32_t stepBase_ = 0;
    uint32_t state_;
    float cycleTime_ = 0;
    float carry_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace qv
