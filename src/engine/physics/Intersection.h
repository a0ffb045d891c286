#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/WorldShape.h"

namespace qv {

// How far `a` sinks into `b`: pushing `a` along `normal` by `depth` separates them.
struct Contact {
    glm::vec3 normal{0, 1, 0};
    float depth = 0;
};

// Exact overlap of two shapes (boxes by the separating-axis test); touching counts.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// The shallowest way out of an overlap, for resolving a body against a solid collider.
bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out);
// The world height of the shape's lowest point, for the ground plane.
float LowestPoint(const WorldShape& shape);

}  // namespace qv
