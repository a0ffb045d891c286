#pragma once

#include "engine/physics/Collider.h"

namespace qv {

// An oriented box: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0};
    glm::vec3 size{1};

    BoxCollider() = default;
    BoxCollider(glm::vec3 boxCenter, glm::vec3 boxSize) : center(boxCenter), size(boxSize) {}

protected:
    WorldShape ComputeShape(const glm::mat4& localToWorld) const override;
    ShapeParams shapeParams() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

}  // namespace qv
