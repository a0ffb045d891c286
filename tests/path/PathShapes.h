#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/path/SplinePath.h"

namespace qv::test {

// A circle in the ground plane through many points, running anticlockwise seen from above
// when x is right and z is forward: starts at (r, 0, 0) heading +z.
inline std::shared_ptr<SplinePath> Circle(float radius, int points) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * static_cast<float>(M_PI) * i / points;
        p.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    return std::make_shared<SplinePath>(p, true);
}

// A straight open path along +x with unevenly spaced control points, 30 long.
inline std::shared_ptr<SplinePath> Line() {
    return std::make_shared<SplinePath>(std::vector<glm::vec3>{{0, 0, 0}, {3, 0, 0}, {10, 0, 0}, {30, 0, 0}}, false);
}

}  // namespace qv::test
