#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace qv {

class PhysicsWorld;
class Rigidbody;

// A volume that takes part in contacts while it is live (enabled, object active). It belongs
// to the Rigidbody on its object or its nearest ancestor; with none anywhere it is static.
class Collider : public Component {
public:
    Collider() { AddKind(kKindCollider); }

    bool isTrigger = false;

    // The body this collider moves with: the nearest live Rigidbody on its object or above.
    Rigidbody* attachedRigidbody() const;
    // Where the collider stands now, from its transform (scale included).
    WorldShape worldShape() const;

protected:
    // The shape's size and place in local space, so changes to them are noticed.
    using ShapeParams = std::array<float, 6>;
    virtual WorldShape ComputeShape(const glm::mat4& localToWorld) const = 0;
    virtual ShapeParams shapeParams() const = 0;

    void OnComponentLive() override;
    void OnComponentDead() override;

private:
    friend class PhysicsWorld;
    friend class RigidbodySolver;

    enum class ChainChange { None, Moved, Reparented };

    // Whether the transforms from this object to its root are the ones the shape came from.
    bool SameChain() const;
    // None at once when the world pose is the one the shape came from; else whether only the
    // pose changed or the chain of parents too.
    ChainChange CheckChain(uint64_t checkPass);
    // Recomputes the world shape and remembers the chain and parameters it came from.
    void SyncShape(uint64_t checkPass = 0);
    bool ShapeChanged() const;

    PhysicsWorld* world_ = nullptr;
    const Transform* transform_ = nullptr;  // its object's, which never changes; set on registration
    int index_ = -1;          // in the world's collider list
    uint32_t serial_ = 0;     // new on every registration, so a comeback is a new overlap
    Rigidbody* body_ = nullptr;
    bool bodyDirty_ = true;
    int staticId_ = -1;       // in the world's static hash, while static
    uint32_t queryStamp_ = 0;
    WorldShape shape_;
    ShapeParams params_{};
    std::vector<const Transform*> chain_;  // this object's transform, its parent's, ... to the root
    uint64_t chainStamp_ = 0;  // the transform's world stamp when the shape was worked out
};

template <>
struct ComponentKindOf<Collider> {
    static constexpr uint32_t value = kKindCollider;
};

}  // namespace qv
