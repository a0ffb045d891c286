#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qv {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// A body that the colliders on its object and below belong to. Kinematic bodies go where
// their transform is put; simulated ones fall, slide and come to rest on the ground.
class Rigidbody : public Component {
public:
    Rigidbody() { AddKind(kKindRigidbody); }

    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0};         // world units per second
    glm::vec3 angularVelocity{0};  // radians per second about a world axis
    float mass = 1;
    float drag = 0;                // per second, of the velocity
    float angularDrag = 0.05f;     // per second, of the angular velocity

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    bool isSimulated() const { return !isKinematic; }

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;

private:
    friend class PhysicsWorld;
    friend class RigidbodySolver;

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    std::vector<Collider*> colliders_;  // the registered colliders that belong to this body
    glm::vec3 pendingForce_{0};
};

template <>
struct ComponentKindOf<Rigidbody> {
    static constexpr uint32_t value = kKindRigidbody;
};

}  // namespace qv
