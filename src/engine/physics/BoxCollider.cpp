#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace qv {

WorldShape BoxCollider::ComputeShape(const glm::mat4& m) const {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = glm::vec3(m * glm::vec4(center, 1));
    glm::vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float len = glm::length(column);
        // A zero scale flattens the box; keep a valid axis so the tests stay defined.
        s.axes[i] = len > 1e-12f ? column / len : glm::vec3(i == 0, i == 1, i == 2);
        s.halfExtents[i] = 0.5f * std::abs(size[i]) * len;
        extent += glm::abs(s.axes[i]) * s.halfExtents[i];
    }
    s.aabbMin = s.center - extent;
    s.aabbMax = s.center + extent;
    return s;
}

}  // namespace qv
