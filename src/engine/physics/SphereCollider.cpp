/*
 * Places the sphere in the world, along with the axis-aligned box that encloses it.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace qv {

WorldShape SphereCollider::ComputeShape(const glm::mat4& m) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = glm::vec3(m * glm::vec4(center, 1));
    // The matrix columns' lengths are the axis scales: scales 1, 2, 1 turn radius 0.5 into 1.
    const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                  glm::length(glm::vec3(m[2]))});
    s.radius = std::abs(radius) * scale;
    s.aabbMin = s.center - glm::vec3(s.radius);
    s.aabbMax = s.center + glm::vec3(s.radius);
    return s;
}

}  // namespace qv
