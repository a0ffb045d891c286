/*
 * Builds one mesh out of simple solids and swept shapes by appending to its vertex and index
 * lists. Boxes, beams, tubes and discs each become a matrix that stretches a unit box or cylinder,
 * which Add then copies in; lathes, faces, caps and lofts work out their own vertices and normals.
 * Surfaces that should meet in a hard edge get separate vertices, since a vertex holds just one
 * normal. Pieces only append, so they can come in any order, and Build marks the mesh as changed
 * and hands it over.
 */
#include "garage/MeshKit.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace qv {

namespace {

constexpr float creaseCosine = 0.5f;  // faces meeting at more than 60 degrees keep a hard edge
// Compared with squared cross-product lengths, so the length itself has to exceed 1e-5.
constexpr float tinyArea = 1e-10f;

// Made on first use and then shared; with sides of 1, the scale in a caller's matrix is the size
// of the finished box.
const Mesh& UnitBox() {
    static const std::shared_ptr<Mesh> box = MeshBuilder::Box(glm::vec3(1));
    return *box;
}

const Mesh& UnitCylinder(int segments) {
    // Round about x, width 1, radius 0.5; a few sizes cover every part.
    static const std::shared_ptr<Mesh> coarse = MeshBuilder::Cylinder(0.5f, 1.0f, 8);
    static const std::shared_ptr<Mesh> medium = MeshBuilder::Cylinder(0.5f, 1.0f, 16);
    static const std::shared_ptr<Mesh> fine = MeshBuilder::Cylinder(0.5f, 1.0f, 32);
    // The count is rounded to a ready-made size: 12 draws 16 sides, and anything above 16 draws
    // 32.
    return segments <= 8 ? *coarse : segments <= 16 ? *medium : *fine;
}

// Turns the x axis onto `direction`.
glm::mat4 AlongX(glm::vec3 direction, glm::vec3 up) {
    const glm::vec3 x = glm::normalize(direction);
    glm::vec3 z = glm::cross(x, up);
    // A direction parallel to up leaves no cross product, so other axes are tried; it cannot be
    // parallel to both z and x. A vertical tube has x = (0, 1, 0) and up the same, so z becomes
    // (1, 0, 0) and y (0, 0, 1).
    if (glm::dot(z, z) < 1e-8f) z = glm::cross(x, glm::vec3(0, 0, 1));
    if (glm::dot(z, z) < 1e-8f) z = glm::cross(x, glm::vec3(1, 0, 0));
    z = glm::normalize(z);
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    return m;
}

glm::vec3 Centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0);
    for (const glm::vec3& p : points) sum += p;
    // The list must not be empty, as the sum is divided by its size.
    return sum / static_cast<float>(points.size());
}

glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Crossing the diagonals still gives a normal when two neighbouring corners coincide and the
    // quad is really a triangle. A fully collapsed quad returns zero, which Loft uses to skip it.
    const glm::vec3 n = glm::cross(c - a, d - b);
    return glm::dot(n, n) > tinyArea ? glm::normalize(n) : glm::vec3(0);
}

}  // namespace

uint32_t MeshKit::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color) {
    // The four lists grow together, so one index is good for all of them.
    Mesh& m = *mesh_;
    m.positions.push_back(position);
    m.normals.push_back(normal);
    m.uvs.push_back(uv);
    m.colors.push_back(color);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void MeshKit::Add(const Mesh& piece, const glm::mat4& transform, glm::vec4 color) {
    Mesh& m = *mesh_;
    // Taken before any vertex is added: the piece's indices count from 0 and must be shifted past
    // what the mesh already holds.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // The inverse transpose keeps normals square to the surface under uneven scaling: with scale
    // (4, 1, 1), a normal along (1, 1, 0) turns to (0.25, 1, 0). It needs a transform that can be
    // inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < piece.positions.size(); ++i) {
        const glm::vec3 n = piece.normals.empty() ? glm::vec3(0, 1, 0) : piece.normals[i];
        Vertex(glm::vec3(transform * glm::vec4(piece.positions[i], 1)), glm::normalize(normalMatrix * n),
               piece.uvs.empty() ? glm::vec2(0) : piece.uvs[i], color);
    }
    // A mirroring transform turns the winding inside out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        const uint32_t a = base + piece.indices[t], b = base + piece.indices[t + 1], c = base + piece.indices[t + 2];
        m.indices.insert(m.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
}

void MeshKit::Box(glm::vec3 center, glm::vec3 size, glm::vec4 color, glm::vec3 eulerDegrees) {
    // Applied right to left: the box is sized, turned about its own middle and only then moved, so
    // center is neither scaled nor turned.
    const glm::mat4 m = glm::translate(glm::mat4(1), center) * glm::mat4_cast(Transform::EulerToQuat(eulerDegrees)) *
                        glm::scale(glm::mat4(1), size);
    Add(UnitBox(), m, color);
}

void MeshKit::Box(const glm::mat4& frame, glm::vec3 center, glm::vec3 size, glm::vec4 color, float rollDegrees) {
    const glm::mat4 m = frame * glm::translate(glm::mat4(1), center) *
                        glm::rotate(glm::mat4(1), glm::radians(rollDegrees), glm::vec3(0, 0, 1)) *
                        glm::scale(glm::mat4(1), size);
    Add(UnitBox(), m, color);
}

void MeshKit::Box(const glm::mat4& transform, glm::vec4 color) { Add(UnitBox(), transform, color); }

void MeshKit::Beam(glm::vec3 a, glm::vec3 b, glm::vec2 thickness, glm::vec4 color, glm::vec3 up) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    // Two points this close give no usable direction to normalize.
    if (length < 1e-5f) return;
    // Length goes on x, thickness.y towards up and thickness.x sideways: along x with up (0, 1,
    // 0), a thickness of (0.2, 0.1) is 0.1 tall and 0.2 wide.
    const glm::mat4 m = glm::translate(glm::mat4(1), (a + b) * 0.5f) * AlongX(d, up) *
                        glm::scale(glm::mat4(1), glm::vec3(length, thickness.y, thickness.x));
    Add(UnitBox(), m, color);
}

void MeshKit::Tube(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color, int segments) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-5f) return;
    // The unit cylinder has radius 0.5, hence the doubling: radius 0.3 scales by 0.6 and ends at
    // 0.3.
    const glm::mat4 m = glm::translate(glm::mat4(1), (a + b) * 0.5f) * AlongX(d, {0, 1, 0}) *
                        glm::scale(glm::mat4(1), glm::vec3(length, radius * 2, radius * 2));
    Add(UnitCylinder(segments), m, color);
}

void MeshKit::Disc(glm::vec3 center, float radius, float depth, glm::vec4 color, int segments) {
    Disc(glm::mat4(1), center, radius, depth, color, segments);
}

void MeshKit::Disc(const glm::mat4& frame, glm::vec3 center, float radius, float depth, glm::vec4 color, int segments) {
    // The quarter turn about y lays the cylinder's x axis along z, so the disc's flat sides face
    // along the frame's z and depth is measured there.
    const glm::mat4 m = frame * glm::translate(glm::mat4(1), center) *
                        glm::rotate(glm::mat4(1), glm::half_pi<float>(), glm::vec3(0, 1, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(depth, radius * 2, radius * 2));
    Add(UnitCylinder(segments), m, color);
}

void MeshKit::Lathe(const std::vector<LathePoint>& profile, int segments, const glm::mat4& transform, bool insideOut) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t p = 0; p + 1 < profile.size(); ++p) {
        const LathePoint& a = profile[p];
        const LathePoint& b = profile[p + 1];
        // The normal is worked out from this step, so the profile's direction matters: walking
        // towards lower x at constant radius gives (-1, 0), whose normal (0, 1) points straight
        // away from the axis. insideOut flips it.
        const glm::vec2 along(b.x - a.x, b.r - a.r);
        // Repeated points make a band without a slope, which could not be normalized.
        if (glm::dot(along, along) < 1e-12f) continue;
        const uint32_t first = static_cast<uint32_t>(mesh_->positions.size());
        // Runs one past the last segment so that u reaches 1 at the seam: 16 segments make 17
        // columns, the last lying on the first.
        for (int s = 0; s <= segments; ++s) {
            const float angle = static_cast<float>(s) / segments * glm::two_pi<float>();
            const glm::vec3 radial(0, std::cos(angle), std::sin(angle));
            // The band's normal: its slope turned a quarter outwards (see the header's walk order).
            const glm::vec2 n2 = glm::normalize(glm::vec2(along.y, -along.x)) * (insideOut ? -1.0f : 1.0f);
            const glm::vec3 n = glm::normalize(normalMatrix * (glm::vec3(n2.x, 0, 0) + radial * n2.y));
            const float u = static_cast<float>(s) / segments;
            // Both ends take the first point's colour, so a band has one flat colour and the last
            // point's colour is not read.
            Vertex(glm::vec3(transform * glm::vec4(a.x, radial.y * a.r, radial.z * a.r, 1)), n, {u, 0}, a.color);
            Vertex(glm::vec3(transform * glm::vec4(b.x, radial.y * b.r, radial.z * b.r, 1)), n, {u, 1}, a.color);
        }
        for (int s = 0; s < segments; ++s) {
            const uint32_t i = first + static_cast<uint32_t>(2 * s);
            const glm::vec3 facing = mesh_->normals[i] + mesh_->normals[i + 2];
            // Vertices lie in pairs, one per column, so i, i+1, i+3, i+2 walks round the quad
            // instead of crossing it.
            MeshBuilder::AddQuad(*mesh_, i, i + 1, i + 3, i + 2, facing);
        }
    }
}

void MeshKit::Face(const std::vector<glm::vec3>& polygon, glm::vec4 color) {
    if (polygon.size() < 3) return;
    glm::vec3 n(0);
    // Summing over the whole fan lets a polygon with some repeated or collinear points still find
    // its normal. The corner order decides which way it points.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) n += glm::cross(polygon[i] - polygon[0], polygon[i + 1] - polygon[0]);
    if (glm::dot(n, n) < tinyArea) return;
    n = glm::normalize(n);
    const uint32_t first = Vertex(polygon[0], n, {0, 0}, color);
    for (size_t i = 1; i < polygon.size(); ++i) Vertex(polygon[i], n, {0, 0}, color);
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        MeshBuilder::AddTriangle(*mesh_, first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1), n);
    }
}

// Each face adds its own four corners, 24 vertices in all, which keeps the edges hard. A side
// whose corners collapse is dropped by Face, so a wedge works too.
void MeshKit::Hexahedron(const glm::vec3 (&bottom)[4], const glm::vec3 (&top)[4], glm::vec4 color) {
    // Corners go left-rear, right-rear, right-front, left-front; faces wind to face outwards.
    Face({top[0], top[3], top[2], top[1]}, color);
    Face({bottom[0], bottom[1], bottom[2], bottom[3]}, color);
    Face({bottom[3], bottom[2], top[2], top[3]}, color);  // front
    Face({bottom[1], bottom[0], top[0], top[1]}, color);  // rear
    Face({bottom[0], bottom[3], top[3], top[0]}, color);  // left
    Face({bottom[2], bottom[1], top[1], top[2]}, color);  // right
}

void MeshKit::Cap(const std::vector<glm::vec3>& section, glm::vec3 facing, glm::vec4 color) {
    // The fan starts from the middle, so the outline must be visible from there; five points give
    // six vertices and five triangles.
    const uint32_t c = Vertex(Centroid(section), facing, {0.5f, 0.5f}, color);
    const uint32_t first = static_cast<uint32_t>(mesh_->positions.size());
    for (const glm::vec3& p : section) Vertex(p, facing, {0, 0}, color);
    const uint32_t n = static_cast<uint32_t>(section.size());
    for (uint32_t i = 0; i < n; ++i) MeshBuilder::AddTriangle(*mesh_, c, first + i, first + (i + 1) % n, facing);
}

void MeshKit::Loft(const std::vector<std::vector<glm::vec3>>& sections, const std::vector<glm::vec4>& edgeColors,
                   bool capFirst, bool capLast, glm::vec4 capColor) {
    if (sections.size() < 2 || sections.front().size() < 3) return;
    // Taken from the first section and used to index them all, so every section needs at least as
    // many points, in matching order.
    const size_t points = sections.front().size();
    const size_t stations = sections.size();
    for (size_t j = 0; j < points; ++j) {
        const size_t k = (j + 1) % points;
        const glm::vec4 color = j < edgeColors.size() ? edgeColors[j] : glm::vec4(1);
        // Face normals of the strip along edge j, one per gap between stations, turned away
        // from the middle of the section so either winding of the sections works.
        std::vector<glm::vec3> normals(stations - 1);
        for (size_t s = 0; s + 1 < stations; ++s) {
            glm::vec3 n = FaceNormal(sections[s][j], sections[s][k], sections[s + 1][k], sections[s + 1][j]);
            // Twice the step from the section's middle to the edge's midpoint; only its sign
            // against the normal matters, so it is not halved.
            const glm::vec3 outwards = sections[s][j] + sections[s][k] - 2.0f * Centroid(sections[s]);
            if (glm::dot(n, outwards) < 0) n = -n;
            normals[s] = n;
        }
        auto blended = [&](size_t gap, size_t neighbour) {
            const glm::vec3 own = normals[gap];
            // At the first gap, s - 1 wraps round to the largest size_t and fails this test like
            // the gap past the end, so both outer rims keep their own normal.
            if (neighbour >= normals.size()) return own;
            const glm::vec3 other = normals[neighbour];
            // Strips meeting at 40 degrees (cosine 0.77) are blended smooth, while those at 90
            // degrees (cosine 0) stay hard. A collapsed neighbour has a zero normal and is left
            // out in the same way.
            if (glm::dot(own, other) < creaseCosine) return own;
            return glm::normalize(own + other);
        };
        for (size_t s = 0; s + 1 < stations; ++s) {
            if (normals[s] == glm::vec3(0)) continue;
            const glm::vec3 nStart = blended(s, s - 1), nEnd = blended(s, s + 1);
            // v runs 0..1 over the whole loft: with five stations, gap 1 covers 0.25 to 0.5.
            const float v0 = static_cast<float>(s) / (stations - 1), v1 = static_cast<float>(s + 1) / (stations - 1);
            const uint32_t a = Vertex(sections[s][j], nStart, {0, v0}, color);
            const uint32_t b = Vertex(sections[s][k], nStart, {1, v0}, color);
            const uint32_t c = Vertex(sections[s + 1][k], nEnd, {1, v1}, color);
            const uint32_t d = Vertex(sections[s + 1][j], nEnd, {0, v1}, color);
            MeshBuilder::AddQuad(*mesh_, a, b, c, d, normals[s]);
        }
    }
    const glm::vec3 along = sections.back()[0] - sections.front()[0];
    // The caps face along the line between the first points of the end sections; if those coincide
    // there is no such line, and z stands in.
    const glm::vec3 axis = glm::dot(along, along) > 0 ? glm::normalize(along) : glm::vec3(0, 0, 1);
    if (capFirst) Cap(sections.front(), -axis, capColor);
    if (capLast) Cap(sections.back(), axis, capColor);
}

std::shared_ptr<Mesh> MeshKit::Build() {
    mesh_->MarkChanged();
    // This is the kit's own mesh, not a copy, so pieces added later also appear in it and call for
    // another Build().
    return mesh_;
}

}  // namespace qv
