#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Intersection.h"

namespace qv {

class Collider;
class PhysicsWorld;
class Rigidbody;

// Moves one simulated body through a step: gravity and forces, then pushes it out of the
// ground plane and solid static colliders, bouncing a little and sliding to a stop.
class RigidbodySolver {
public:
    static constexpr int kMaxContactPasses = 4;
    static constexpr float kContactSpinDamping = 4.0f;  // per second, while touching
    static constexpr float kStillAngularSpeed = 0.02f;  // radians per second

    explicit RigidbodySolver(PhysicsWorld& world) : world_(world) {}

    void Advance(Rigidbody& body, float dt);

private:
    void Integrate(Rigidbody& body, float dt);
    bool FindDeepestContact(Rigidbody& body, Contact& deepest);
    void Separate(Rigidbody& body, const Contact& contact);
    void Respond(Rigidbody& body, glm::vec3 normal) const;

    PhysicsWorld& world_;
    std::vector<Collider*> nearby_;
};

}  // namespace qv
