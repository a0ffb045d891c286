/*
 * Tests two world shapes, boxes or spheres, in two ways: a plain yes or no, and a contact whose
 * normal and depth push the first shape out of the second. ShapesOverlap and FindContact choose
 * the routine by the kinds of both shapes and swap the arguments of a mixed pair where needed, so
 * the sphere-box code gets the sphere first. The routines keep no state between calls and rely on
 * box axes of unit length.
 */
#include "engine/physics/Intersection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace qv {

namespace {

// Keeps near-parallel edge pairs from producing a false separating axis.
constexpr float kParallelSlack = 1e-6f;
// Face normals win over edge axes of about the same depth, so resting boxes stay flat.
constexpr float kEdgeAxisBias = 1.05f;

// Works in a's frame: r holds b's axes as seen from a, so the 15 axis tests need only table
// lookups. One axis with a gap proves the boxes apart. The comparisons are strict, so touching
// boxes overlap.
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(dist) > ra + eb[j]) return false;
    }
    // The cross product of a.axes[i] and b.axes[j] is never normalised, because both sides of the
    // comparison scale with its length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// The point of the box nearest to p, and whether p lies inside it.
glm::vec3 ClosestPointOnBox(const WorldShape& box, glm::vec3 p, bool& inside) {
    const glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    inside = true;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        const float clamped = std::clamp(along, -box.halfExtents[i], box.halfExtents[i]);
        // Clamping leaves a point on a face unchanged, so the surface counts as inside.
        if (clamped != along) inside = false;
        q += clamped * box.axes[i];
    }
    return q;
}

bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
    bool inside = false;
    const glm::vec3 q = ClosestPointOnBox(box, sphere.center, inside);
    const glm::vec3 d = sphere.center - q;
    // A centre inside the box overlaps whatever the radius, even where rounding puts q slightly
    // off the centre.
    return inside || glm::dot(d, d) <= sphere.radius * sphere.radius;
}

bool SphereSphereOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

// Projected half length of a box on a unit axis.
float BoxRadiusOn(const WorldShape& box, glm::vec3 axis) {
    return box.halfExtents[0] * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents[1] * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents[2] * std::abs(glm::dot(box.axes[2], axis));
}

// The search writes to out as it goes, so out has meaning only when this returns true; a later
// axis may still find a gap.
bool BoxBoxContact(const WorldShape& a, const WorldShape& b, Contact& out) {
    const glm::vec3 d = a.center - b.center;
    float best = INFINITY;
    auto tryAxis = [&](glm::vec3 axis, float bias) {
        const float len = glm::length(axis);
        if (len < 1e-5f) return true;  // parallel edges: the face axes cover it
        axis /= len;
        const float dist = glm::dot(d, axis);
        const float overlap = BoxRadiusOn(a, axis) + BoxRadiusOn(b, axis) - std::abs(dist);
        if (overlap < 0) return false;
        // The bias affects only the choice, while depth keeps the true overlap. A face overlap of
        // 0.102 beats an edge overlap of 0.1, since 0.1 * 1.05 = 0.105. Face axes are tried first
        // and the test is strict, so they also win ties.
        if (overlap * bias < best) {
            best = overlap * bias;
            out.depth = overlap;
            // Turns the axis to point from b towards a; level centres keep the axis as it is.
            out.normal = dist >= 0 ? axis : -axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!tryAxis(a.axes[i], 1) || !tryAxis(b.axes[i], 1)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!tryAxis(glm::cross(a.axes[i], b.axes[j]), kEdgeAxisBias)) return false;
        }
    }
    return true;
}

bool SphereBoxContact(const WorldShape& sphere, const WorldShape& box, Contact& out) {
    bool inside = false;
    const glm::vec3 q = ClosestPointOnBox(box, sphere.center, inside);
    if (!inside) {
        const glm::vec3 d = sphere.center - q;
        const float dist2 = glm::dot(d, d);
        if (dist2 > sphere.radius * sphere.radius) return false;
        const float dist = std::sqrt(dist2);
        // A centre almost on the surface gives no reliable direction, and dividing by a tiny
        // distance would blow up, so up is used.
        out.normal = dist > 1e-6f ? d / dist : glm::vec3(0, 1, 0);
        out.depth = sphere.radius - dist;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    const glm::vec3 local = sphere.center - box.center;
    float nearest = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(local, box.axes[i]);
        const float toFace = box.halfExtents[i] - std::abs(along);
        if (toFace < nearest) {
            nearest = toFace;
            out.normal = along >= 0 ? box.axes[i] : -box.axes[i];
        }
    }
    // The centre must first reach the face and then go one radius beyond it. With half extent 1,
    // centre at 0.75 and radius 0.5, that is 0.25 + 0.5 = 0.75.
    out.depth = sphere.radius + nearest;
    return true;
}

bool SphereSphereContact(const WorldShape& a, const WorldShape& b, Contact& out) {
    const glm::vec3 d = a.center - b.center;
    const float dist = glm::length(d);
    if (dist > a.radius + b.radius) return false;
    // Spheres with the same centre have no direction between them; they part upwards, by the sum
    // of the radii.
    out.normal = dist > 1e-6f ? d / dist : glm::vec3(0, 1, 0);
    out.depth = a.radius + b.radius - dist;
    return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBoxOverlap(a, b);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphereOverlap(a, b);
    return a.kind == K::Sphere ? SphereBoxOverlap(a, b) : SphereBoxOverlap(b, a);
}

bool FindContact(const WorldShape& a, const WorldShape& b, Contact& out) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBoxContact(a, b, out);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphereContact(a, b, out);
    if (a.kind == K::Sphere) return SphereBoxContact(a, b, out);
    if (!SphereBoxContact(b, a, out)) return false;
    // SphereBoxContact gives the way out for the sphere, but here a is the box, so it must go the
    // opposite way.
    out.normal = -out.normal;
    return true;
}

float LowestPoint(const WorldShape& shape) {
    if (shape.kind == WorldShape::Kind::Sphere) return shape.center.y - shape.radius;
    // A tilted box reaches lower than its half height: with half extents of 1 and a 45 degree
    // roll, the lowest point is about 1.414 below the centre.
    return shape.center.y - BoxRadiusOn(shape, glm::vec3(0, 1, 0));
}

}  // namespace qv
