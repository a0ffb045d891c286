#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace qv {

// A point of a path that a profile is swept along: the profile's x runs along `right`, its y along `up`.
struct PathFrame {
    glm::vec3 position{0};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
};

struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1};
};

// Meshes made from code, centred on the origin unless said otherwise, with normals and
// texture coordinates. Sizes are whole lengths, not half lengths.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
    // A ramp: flat bottom, rising from the -z end (height 0) to the +z end (full height).
    static std::shared_ptr<Mesh> Wedge(glm::vec3 size = glm::vec3(1));
    // Round about the x axis, the way a wheel turns; `width` along x.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float width = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Flat on the xz plane facing up, `cells` squares a side.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10), int cells = 1);
    // In the xy plane facing -z, towards a camera that looks along +z.
    static std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1));
    // Sweeps a 2D profile (x across, y up; for a road surface ordered left to right) along the
    // frames. Edges are hard; v runs with distance along the path times vPerUnit.
    static std::shared_ptr<Mesh> Extrude(const std::vector<glm::vec2>& profile, const std::vector<PathFrame>& frames,
                                         float vPerUnit = 0.1f, bool closedProfile = false);
    // One mesh from several, each moved by its transform.
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);

    // Adds the quad a-b-c-d (a loop) so that its front faces the given normal.
    static void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 facing);
    static void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 facing);

private:
    static uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    static void AddFace(Mesh& mesh, const glm::vec3 (&corners)[4], glm::vec3 normal);
};

}  // namespace qv
