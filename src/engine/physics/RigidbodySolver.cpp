/*
 * Carries a body through a step: forces change its velocity, the velocity moves its transform, and
 * a short loop then finds the deepest overlap, pushes the body out and corrects its velocity. Each
 * move is followed by SyncShape on the body's colliders, because the contact search reads their
 * world shapes. The search reuses nearby_ as scratch space, so two threads must not share a
 * solver.
 */
#include "engine/physics/RigidbodySolver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qv {

void RigidbodySolver::Advance(Rigidbody& body, float dt) {
    Integrate(body, dt);
    bool touched = false;
    Contact contact;
    // One overlap is resolved per pass and the search then starts afresh, since a push can clear
    // other overlaps or make new ones. What is left after the last pass waits for the next step.
    for (int pass = 0; pass < kMaxContactPasses && FindDeepestContact(body, contact); ++pass) {
        Separate(body, contact);
        Respond(body, contact.normal);
        touched = true;
    }
    if (!touched) return;
    // At dt 0.02 the factor is 1 - 4 * 0.02 = 0.92; the floor at zero stops steps longer than 0.25
    // s from reversing the spin.
    body.angularVelocity *= std::max(0.0f, 1.0f - kContactSpinDamping * dt);
    if (glm::length(body.angularVelocity) < kStillAngularSpeed) body.angularVelocity = glm::vec3(0);
}

void RigidbodySolver::Integrate(Rigidbody& body, float dt) {
    const glm::vec3 gravity = body.useGravity ? world_.gravity : glm::vec3(0);
    body.velocity += (gravity + body.pendingForce_ / std::max(body.mass, 1e-6f)) * dt;
    // Cleared once used, so that a force acts for a single step.
    body.pendingForce_ = glm::vec3(0);
    // Dividing can't flip the sign, however long the step: drag 2 at dt 0.5 halves the velocity.
    body.velocity /= 1.0f + std::max(body.drag, 0.0f) * dt;
    body.angularVelocity /= 1.0f + std::max(body.angularDrag, 0.0f) * dt;

    Transform* t = body.transform();
    t->SetPosition(t->position() + body.velocity * dt);
    const float spin = glm::length(body.angularVelocity);
    // Below this speed the axis would come from dividing by almost nothing.
    if (spin > 1e-6f) {
        const glm::quat turn = glm::angleAxis(spin * dt, body.angularVelocity / spin);
        // The turn goes on the left because its axis is in world space; normalising stops rounding
        // errors from building up.
        t->SetRotation(glm::normalize(turn * t->rotation()));
    }
    for (Collider* c : body.colliders_) c->SyncShape();
}

bool RigidbodySolver::FindDeepestContact(Rigidbody& body, Contact& deepest) {
    deepest.depth = 0;
    bool solid = false;
    auto consider = [&deepest](const Contact& c) {
        if (c.depth > deepest.depth) deepest = c;
    };
    for (Collider* c : body.colliders_) {
        if (c->isTrigger) continue;
        solid = true;
        // Ground at 0 and a lowest point of -0.2 give depth 0.2; a collider above the ground gives
        // a negative depth, which consider drops.
        if (world_.useGroundPlane) consider({{0, 1, 0}, world_.groundHeight - LowestPoint(c->shape_)});
        nearby_.clear();
        world_.QueryStatic(c->shape_.aabbMin, c->shape_.aabbMax, nearby_);
        for (Collider* s : nearby_) {
            Contact contact;
            if (s->isTrigger || !AabbOverlap(c->shape_, s->shape_)) continue;
            if (FindContact(c->shape_, s->shape_, contact)) consider(contact);
        }
    }
    // A body without solid colliders rests on the ground by its origin.
    if (!solid && world_.useGroundPlane) {
        consider({{0, 1, 0}, world_.groundHeight - body.transform()->position().y});
    }
    return deepest.depth > 0;
}

void RigidbodySolver::Separate(Rigidbody& body, const Contact& contact) {
    Transform* t = body.transform();
    t->SetPosition(t->position() + contact.normal * contact.depth);
    for (Collider* c : body.colliders_) c->SyncShape();
}

// Takes away the speed into the surface (keeping a little as a bounce when it is fast) and
// lets friction eat the sliding speed in proportion.
void RigidbodySolver::Respond(Rigidbody& body, glm::vec3 normal) const {
    glm::vec3& v = body.velocity;
    const float approach = glm::dot(v, normal);
    if (approach >= 0) return;
    const float rebound = -approach > world_.restSpeed ? -approach * world_.bounciness : 0.0f;
    // With v·normal = -5 and a rebound of 1 the change is 6, which leaves the body departing at 1.
    const float change = rebound - approach;
    v += normal * change;
    const glm::vec3 slide = v - normal * glm::dot(v, normal);
    const float slideSpeed = glm::length(slide);
    // Friction 0.5 and a change of 6 give a grip of 3: a slide of 4 drops to 1, and one of 3 or
    // less stops.
    const float grip = world_.friction * change;
    v -= slideSpeed <= grip ? slide : slide * (grip / slideSpeed);
}

}  // namespace qv
