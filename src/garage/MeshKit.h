#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace qv {

// A point of a lathe profile: `x` along the axis, `r` the radius, and the colour of the
// band that starts at this point.
struct LathePoint {
    float x;
    float r;
    glm::vec4 color{1};
};

// Builds one mesh out of coloured pieces: boxes, beams, cylinders, lathes and lofts. The
// colours go into the vertices, so one material can draw a part in several shades.
class MeshKit {
public:
    explicit MeshKit(std::string name) : mesh_(std::make_shared<Mesh>(std::move(name))) {}

    // Adds a copy of the piece moved by the transform, every vertex in the colour.
    void Add(const Mesh& piece, const glm::mat4& transform, glm::vec4 color);
    void Box(glm::vec3 center, glm::vec3 size, glm::vec4 color, glm::vec3 eulerDegrees = glm::vec3(0));
    // The unit box moved by the transform.
    void Box(const glm::mat4& transform, glm::vec4 color);
    // The same inside a frame (a surface point with its axes), turned by `rollDegrees` about the frame's z.
    void Box(const glm::mat4& frame, glm::vec3 center, glm::vec3 size, glm::vec4 color, float rollDegrees = 0);
    // A box from a to b with a square-ish cross-section, for struts, pillars and bars.
    void Beam(glm::vec3 a, glm::vec3 b, glm::vec2 thickness, glm::vec4 color, glm::vec3 up = {0, 1, 0});
    // A round bar from a to b.
    void Tube(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 color, int segments = 10);
    // A disc or short cylinder whose axis runs along z (facing forward or back), for lamps.
    void Disc(glm::vec3 center, float radius, float depth, glm::vec4 color, int segments = 16);
    void Disc(const glm::mat4& frame, glm::vec3 center, float radius, float depth, glm::vec4 color, int segments = 16);
    // A solid of revolution about the x axis, moved by the transform. Walk the profile from
    // the +x end over the outside to the -x end, so the surface faces away from the solid.
    // `insideOut` turns the surface towards the axis (the inside of a barrel).
    void Lathe(const std::vector<LathePoint>& profile, int segments, const glm::mat4& transform = glm::mat4(1),
               bool insideOut = false);
    // A six-faced solid from its bottom (y low) and top quads, each given left-rear,
    // right-rear, right-front, left-front; faces are flat.
    void Hexahedron(const glm::vec3 (&bottom)[4], const glm::vec3 (&top)[4], glm::vec4 color);
    // Closed sections of equal point counts swept through, smooth along the sweep unless two
    // neighbouring faces meet at a sharp angle; edge j of every section takes edgeColors[j].
    void Loft(const std::vector<std::vector<glm::vec3>>& sections, const std::vector<glm::vec4>& edgeColors,
              bool capFirst, bool capLast, glm::vec4 capColor = glm::vec4(1));

    // Finishes the mesh (bounds, GPU copy on first draw) and hands it over.
    std::shared_ptr<Mesh> Build();
    Mesh& mesh() { return *mesh_; }

private:
    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color);
    void Face(const std::vector<glm::vec3>& polygon, glm::vec4 color);
    void Cap(const std::vector<glm::vec3>& section, glm::vec3 facing, glm::vec4 color);

    std::shared_ptr<Mesh> mesh_;
};

}  // namespace qv
