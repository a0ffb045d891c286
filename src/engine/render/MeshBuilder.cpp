/*
 * Builds meshes as vertex arrays and a triangle index list. The shapes append vertices first and
 * triangles second, because AddTriangle reads the positions back to settle the winding from a
 * facing direction. Corners at hard edges are repeated, one vertex for each normal. Merge instead
 * copies the arrays of existing meshes and works out the winding from each transform. MarkChanged
 * comes after the last write to a mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>

namespace qv {

uint32_t MeshBuilder::AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// The cross product of two sides shows which way the triangle faces; when it points away from
// `facing`, swapping b and c turns it round. Only the sign counts, so `facing` need not be of unit
// length. A zero result, as for a triangle without area, keeps the order given.
void MeshBuilder::AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing) {
    const auto& p = mesh.positions;
    if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), facing) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Cuts along the a-c diagonal, so the corners must go round the loop: given as a, b, d, c, the two
// halves would overlap.
void MeshBuilder::AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 facing) {
    AddTriangle(mesh, a, b, c, facing);
    AddTriangle(mesh, a, c, d, facing);
}

// Corners go in loop order, as AddQuad needs; the first gets texture coordinate (0, 0) and the
// third (1, 1).
void MeshBuilder::AddFace(Mesh& mesh, const glm::vec3 (&corners)[4], glm::vec3 normal) {
    static constexpr glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = AddVertex(mesh, corners[k], normal, kUv[k]);
    AddQuad(mesh, i[0], i[1], i[2], i[3], normal);
}

std::shared_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>("Box");
    const glm::vec3 h = size * 0.5f;
    // Each face from its normal and two axes that span it.
    const glm::vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& a : axes) {
        // For size (2, 4, 6) the +x face has n = (1, 0, 0), u = (0, 0, 3), v = (0, 2, 0), so its
        // corners start at (1, -2, -3) and (1, -2, 3).
        const glm::vec3 n = a[0] * h, u = a[1] * h, v = a[2] * h;
        const glm::vec3 c[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
        AddFace(*mesh, c, a[0]);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Wedge(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>("Wedge");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    const glm::vec3 tl(-h.x, h.y, h.z), tr(h.x, h.y, h.z);
    // At right angles to the ramp's direction (0, size.y, size.z): height 3 over length 4 gives
    // (0, 0.8, -0.6).
    const glm::vec3 slope = glm::normalize(glm::vec3(0, size.z, -size.y));
    AddFace(*mesh, {bl, br, tr, tl}, slope);
    AddFace(*mesh, {bl, br, fr, fl}, {0, -1, 0});
    AddFace(*mesh, {fl, fr, tr, tl}, {0, 0, 1});
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0, 0);
        const glm::vec3 a = side < 0 ? bl : br, b = side < 0 ? fl : fr, c = side < 0 ? tl : tr;
        const uint32_t i0 = AddVertex(*mesh, a, n, {0, 0});
        const uint32_t i1 = AddVertex(*mesh, b, n, {1, 0});
        const uint32_t i2 = AddVertex(*mesh, c, n, {1, 1});
        AddTriangle(*mesh, i0, i1, i2, n);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float width, int segments) {
    auto mesh = std::make_shared<Mesh>("Cylinder");
    // With two segments, neighbouring normals would be opposite and their sum, the facing used
    // below, would vanish.
    segments = std::max(3, segments);
    const float hw = width * 0.5f;
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // closing strip does not run the texture back to 0.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float a = t * glm::two_pi<float>();
        const glm::vec3 n(0, std::cos(a), std::sin(a));
        AddVertex(*mesh, glm::vec3(-hw, 0, 0) + n * radius, n, {t, 0});
        AddVertex(*mesh, glm::vec3(hw, 0, 0) + n * radius, n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        const glm::vec3 out = mesh->normals[a] + mesh->normals[d];
        AddQuad(*mesh, a, b, c, d, out);
    }
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0, 0);
        // The caps need a rim of their own, since the wall's vertices carry normals that point
        // away from the axis.
        const uint32_t centre = AddVertex(*mesh, {side * hw, 0, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / segments * glm::two_pi<float>();
            AddVertex(*mesh, {side * hw, std::cos(a) * radius, std::sin(a) * radius}, n,
                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) AddTriangle(*mesh, centre, first + i, first + i + 1, n);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    segments = std::max(3, segments);
    // A single ring would leave no triangles: the two tests below would drop both halves of each
    // quad.
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float az = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
            AddVertex(*mesh, n * radius, n, {u, 1 - v});
        }
    }
    const uint32_t row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 4 segments a row holds 5 vertices, so r = 1, s = 2 gives a = 7, b = 8, c = 13,
            // d = 12.
            const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            const glm::vec3 out = mesh->positions[a] + mesh->positions[c];
            // A pole's whole row lies at one point, so a and b coincide in the top ring, c and d
            // in the bottom one; the half without area is left out.
            if (r > 0) AddTriangle(*mesh, a, b, c, out);
            if (r < rings - 1) AddTriangle(*mesh, a, c, d, out);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(glm::vec2 size, int cells) {
    auto mesh = std::make_shared<Mesh>("Plane");
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const glm::vec2 t(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
            AddVertex(*mesh, {(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, t);
        }
    }
    const uint32_t row = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // With 2 cells a side, the cell at x = 1, z = 1 has a = 4 and the loop 4, 5, 8, 7.
            const uint32_t a = z * row + x;
            AddQuad(*mesh, a, a + 1, a + row + 1, a + row, {0, 1, 0});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Quad(glm::vec2 size) {
    auto mesh = std::make_shared<Mesh>("Quad");
    const glm::vec2 h = size * 0.5f;
    AddFace(*mesh, {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}}, {0, 0, -1});
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Extrude(const std::vector<glm::vec2>& profile, const std::vector<PathFrame>& frames,
                                           float vPerUnit, bool closedProfile) {
    auto mesh = std::make_shared<Mesh>("Extrusion");
    // Too few points or frames to span a surface give an empty mesh, not null.
    if (profile.size() < 2 || frames.size() < 2) return mesh;
    const size_t edges = closedProfile ? profile.size() : profile.size() - 1;
    float profileLength = 0;
    for (size_t e = 0; e < edges; ++e) profileLength += glm::length(profile[(e + 1) % profile.size()] - profile[e]);
    float uStart = 0;
    for (size_t e = 0; e < edges; ++e) {
        const glm::vec2 p0 = profile[e], p1 = profile[(e + 1) % profile.size()];
        const glm::vec2 d = p1 - p0;
        // The edge turned a quarter to the left, so left to right faces up, and a closed profile
        // must run clockwise to face outwards. An edge of no length cannot be normalised and takes
        // up instead.
        const glm::vec2 n2 = glm::length(d) > 0 ? glm::normalize(glm::vec2(-d.y, d.x)) : glm::vec2(0, 1);
        // Edges of length 1, 2 and 1 meet at u = 0.25 and 0.75.
        const float uEnd = uStart + (profileLength > 0 ? glm::length(d) / profileLength : 0);
        // Restarting v for each edge keeps the strips level at every frame. It follows the frame
        // positions, not the edge's own path: at 0.1 per unit, frames 5 apart differ by 0.5.
        float v = 0;
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (size_t f = 0; f < frames.size(); ++f) {
            const PathFrame& fr = frames[f];
            if (f > 0) v += glm::length(fr.position - frames[f - 1].position) * vPerUnit;
            const glm::vec3 n = glm::normalize(fr.right * n2.x + fr.up * n2.y);
            AddVertex(*mesh, fr.position + fr.right * p0.x + fr.up * p0.y, n, {uStart, v});
            AddVertex(*mesh, fr.position + fr.right * p1.x + fr.up * p1.y, n, {uEnd, v});
        }
        for (size_t f = 0; f + 1 < frames.size(); ++f) {
            const uint32_t a = first + static_cast<uint32_t>(2 * f);
            AddQuad(*mesh, a, a + 1, a + 3, a + 2, mesh->normals[a] + mesh->normals[a + 2]);
        }
        uStart = uEnd;
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
    auto mesh = std::make_shared<Mesh>("Merged");
    bool anyColors = false;
    for (const MeshPart& part : parts) {
        // Build runs before the part's arrays are read. One coloured part gives the whole result
        // colours, to keep them in step with the positions; uncoloured parts are filled with
        // white.
        if (part.mesh) part.mesh->Build();
        anyColors = anyColors || (part.mesh && !part.mesh->colors.empty());
    }
    for (const MeshPart& part : parts) {
        if (!part.mesh || !part.mesh->IsValid()) continue;
        const Mesh& m = *part.mesh;
        const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        // The inverse transpose keeps normals at right angles to stretched surfaces, so the
        // transform must be invertible. Doubling x turns the direction (1, -1, 0) into (2, -1, 0)
        // and the normal (1, 1, 0) into (0.5, 1, 0), still perpendicular.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (size_t i = 0; i < m.positions.size(); ++i) {
            mesh->positions.push_back(glm::vec3(part.transform * glm::vec4(m.positions[i], 1)));
            const glm::vec3 n = m.normals.empty() ? glm::vec3(0, 1, 0) : m.normals[i];
            mesh->normals.push_back(glm::normalize(normalMatrix * n));
            mesh->uvs.push_back(m.uvs.empty() ? glm::vec2(0) : m.uvs[i]);
            if (anyColors) mesh->colors.push_back(m.colors.empty() ? glm::vec4(1) : m.colors[i]);
        }
        // A mirroring transform turns the winding inside out.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t a = base + m.indices[t], b = base + m.indices[t + 1], c = base + m.indices[t + 2];
            mesh->indices.insert(mesh->indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace qv
