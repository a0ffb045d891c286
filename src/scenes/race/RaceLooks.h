#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/ParticleSettings.h"

namespace qv {

class GameObject;
class Transform;

// The race's own looks for its particle effects: explosions, tyre smoke, fireworks.

// An explosion that plays whenever its object is shown: a white flash, a fireball that rises
// and fades to smoke, flying debris and hot embers, a short shock ring, and its bang at
// `volume`. `scale` is 1 for a car and larger for set pieces.
GameObject* BuildExplosion(const std::string& name, Transform* parent, glm::vec3 at, float scale, float volume = 1.0f);

// Smoke off the tyres at the launch and in corners: it hugs the road, fades into it and is
// gone before it reaches the car behind.
ParticleSettings TyreSmoke(float groundBelow);

// One firework shell: saturated colour in alpha-blended streaks, so it reads on a bright sky,
// with a hot core that glows.
ParticleSettings FireworkBurst(glm::vec4 colour, float period);

}  // namespace qv
