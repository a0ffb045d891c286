#pragma once

#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qv {

// An axis-aligned box; an empty one has min above max.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one moved by the matrix.
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        if (empty()) return out;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1)));
        }
        return out;
    }
};

}  // namespace qv
