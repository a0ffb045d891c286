/*
 * Turns pushes into velocity, at once or saved for the solver's next step, and ties the body's
 * registration with a physics world to its component's life.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace qv {

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // The floor keeps the division finite when mass is zero or negative.
    const float safeMass = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Impulse: velocity += force / safeMass; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::OnComponentLive() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->Register(this);
}

void Rigidbody::OnComponentDead() {
    if (world_) world_->Unregister(this);
}

}  // namespace qv
