#pragma once

#include <glm/vec3.hpp>

namespace qv {

// A collider as it stands in the world this step: an oriented box or a sphere, with the
// axis-aligned box around it that the broad phase works with.
struct WorldShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes of a box
    glm::vec3 halfExtents{0};                             // box, along its axes
    float radius = 0;                                     // sphere
    glm::vec3 aabbMin{0};
    glm::vec3 aabbMax{0};
};

inline bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
    return a.aabbMin.x <= b.aabbMax.x && b.aabbMin.x <= a.aabbMax.x && a.aabbMin.y <= b.aabbMax.y &&
           b.aabbMin.y <= a.aabbMax.y && a.aabbMin.z <= b.aabbMax.z && b.aabbMin.z <= a.aabbMax.z;
}

}  // namespace qv
