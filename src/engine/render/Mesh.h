#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace qv {

// Triangles with positions and optional normals, texture coordinates and vertex colours.
// The data is plain; after changing it call MarkChanged so the GPU copy is made again.
// Front faces wind so that cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty, or one a vertex
    std::vector<glm::vec2> uvs;      // empty, or one a vertex
    std::vector<glm::vec4> colors;   // empty (white), or one a vertex
    std::vector<uint32_t> indices;   // three a triangle

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return bounds_; }

    void RecalculateNormals();
    void RecalculateBounds();
    // Bounds again and a fresh GPU copy at the next draw.
    void MarkChanged();
    // False when the data does not hold together (index past the end, lists of other lengths).
    bool IsValid() const;

    // Engine: binds the vertex array, uploading first if needed. Needs a live context.
    bool Bind();
    uint32_t vertexArray() const { return vao_; }

private:
    void Upload();
    void ReleaseGpu();

    Bounds bounds_;
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    uint32_t ebo_ = 0;
    uint32_t generation_ = 0;
    bool dirty_ = true;
};

}  // namespace qv
