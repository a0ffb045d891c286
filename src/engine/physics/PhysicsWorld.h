#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PairGrid.h"
#include "engine/physics/SpatialHash.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;

// The run's physics: the live colliders and bodies, rigid-body motion and trigger contacts.
// One exists at a time; components register themselves with it as they become live.
// Step() belongs at FrameHook::TriggerContacts.
class PhysicsWorld {
public:
    static constexpr float defaultCellSize = 16;  // world units; about a road's width

    glm::vec3 gravity{0, -9.81f, 0};
    bool useGroundPlane = true;
    float groundHeight = 0;
    float bounciness = 0.2f;  // share of the approach speed a body keeps when it bounces
    float friction = 0.6f;
    float restSpeed = 0.5f;   // approach speeds below this stop instead of bouncing

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current() { return current_; }

    float cellSize() const { return staticHash_.cellSize(); }
    void SetCellSize(float size);

    // One physics step with the frame's game time: bodies move, then new overlaps report.
    void Step();

    // The solid or trigger static colliders whose boxes touch this one's, each once.
    void QueryStatic(glm::vec3 min, glm::vec3 max, std::vector<Collider*>& out);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t staticCount() const { return staticHash_.size(); }
    size_t overlapCount() const { return overlaps_.size(); }

    // Engine: colliders and bodies call these as they become live and dead.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

private:
    struct Pair {
        uint64_t key;  // the two registration serials, lower first
        Collider* a;
        Collider* b;
    };

    void AdoptLiveComponents();
    void AdoptFrom(GameObject* object);
    void SyncColliders();
    void SyncCollider(Collider& c, uint64_t checkPass);
    void UpdateBody(Collider& c);
    void UpdateStaticEntry(Collider& c, bool shapeMoved);
    void MoveBodies();
    void FindOverlaps();
    void Consider(Collider& a, Collider& b);
    void DispatchEnters();
    bool TakesPart(const Pair& pair) const;
    void Deliver(const Pair& pair, Collider& self, Collider& other);
    void NotifyObject(const Pair& pair, GameObject* object, Collider& other);

    static inline PhysicsWorld* current_ = nullptr;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> statics_;  // by static hash id
    SpatialHash staticHash_{defaultCellSize};
    PairGrid movingGrid_;
    std::vector<Pair> found_;
    std::vector<Pair> entering_;
    std::vector<uint64_t> overlaps_;  // pairs overlapping after the last step, sorted
    uint32_t nextSerial_ = 1;
    uint32_t queryStamp_ = 0;
};

}  // namespace qv
