#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"

namespace qv {

enum class ParticleSpace { World, Local };
enum class ParticleShape { Point, Sphere, Cone, Box };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

// How an effect emits and moves its particles. Ranges are (min, max), both ends included.
struct ParticleSettings {
    float duration = 1.0f;  // one cycle, seconds
    bool loop = true;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    glm::vec2 lifetime{1, 1};
    glm::vec2 speed{1, 2};
    glm::vec2 size{0.5f, 1};
    glm::vec2 rotationSpeed{0, 0};  // radians a second
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};  // colour over life runs from start to end
    float endSize = 1.0f;            // size multiplier at the end of life
    float endSpeed = 1.0f;           // speed multiplier at the end of life
    glm::vec3 gravity{0, 0, 0};      // metres a second squared, world space
    float emissionRate = 10;         // particles a second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;      // sphere and cone start radius
    float coneAngle = 20.0f;  // degrees around the object's +z
    glm::vec3 boxSize{1, 1, 1};
    ParticleSpace space = ParticleSpace::World;
    int maxParticles = 400;
    BlendMode blend = BlendMode::Transparent;
    float stretch = 0;  // extra length per unit of speed, for streaks
    // The ground lies this far below the emitter (along world up) and the particles fade into it
    // over groundFadeHeight, instead of being cut off flat; 0 for no fade.
    float groundBelow = 0;
    float groundFadeHeight = 0;

    static ParticleSettings Smoke();
    static ParticleSettings Sparks();
    static ParticleSettings Flames();
    static ParticleSettings Explosion();
    static ParticleSettings SpeedLines();
};

}  // namespace qv
