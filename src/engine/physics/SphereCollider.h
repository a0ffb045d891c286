#pragma once

#include "engine/physics/Collider.h"

namespace qv {

// A sphere: `center` in the object's local space; the radius grows with the largest scale axis.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0};
    float radius = 0.5f;

    SphereCollider() = default;
    SphereCollider(glm::vec3 sphereCenter, float sphereRadius) : center(sphereCenter), radius(sphereRadius) {}

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;
    ShapeParams shapeParams() const override { return {center.x, center.y, center.z, radius, 0, 0}; }
};

}  // namespace qv
