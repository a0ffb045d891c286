#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace qv {

// A run of a mesh's triangles in index order with the box round them: a big mesh that is only
// partly in view (a long stretch of road, a merged patch of scenery) draws only the runs that are.
struct MeshCluster {
    uint32_t firstIndex;
    uint32_t indexCount;
    Bounds bounds;
};

// Triangles with positions and optional normals, texture coordinates and vertex colours.
// The data is plain; after changing it call MarkChanged so the GPU copy is made again.
// Front faces wind so that cross(b - a, c - a) points out of the surface.
//
// A mesh can also be deferred: made now, its data filled from a recipe when something first
// needs it (drawing, its bounds, counts or checks, a copy). Code that reads the lists
// directly calls Build first.
class Mesh {
public:
    using Recipe = std::function<Mesh()>;

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty, or one a vertex
    std::vector<glm::vec2> uvs;      // empty, or one a vertex
    std::vector<glm::vec4> colors;   // empty (white), or one a vertex
    std::vector<uint32_t> indices;   // three a triangle
    // A coarser stand-in drawn instead of this mesh when the camera is at least `farDistance`
    // away from the object's centre: a software renderer pays for every triangle, seen or not.
    std::shared_ptr<Mesh> farVersion;
    float farDistance = 0;

    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // A mesh whose data the recipe makes when it is first needed; the recipe runs at most once.
    static std::shared_ptr<Mesh> Deferred(Recipe recipe);
    // Fills a deferred mesh from its recipe now; nothing for a mesh that has its data.
    void Build() const;
    bool built() const { return !recipe_; }

    size_t vertexCount() const { Build(); return positions.size(); }
    size_t triangleCount() const { Build(); return indices.size() / 3; }
    const Bounds& bounds() const { Build(); return bounds_; }

    void RecalculateNormals();
    void RecalculateBounds();
    // Bounds again and a fresh GPU copy at the next draw.
    void MarkChanged();
    // False when the data does not hold together (index past the end, lists of other lengths).
    bool IsValid() const;
    // The mesh in runs of kClusterTriangles triangles, in index order; empty for a mesh too small
    // to be worth cutting up (it is culled whole) or whose data does not hold together.
    static constexpr size_t kClusterTriangles = 128;
    const std::vector<MeshCluster>& clusters() const;

    // Engine: binds the vertex array, uploading first if needed. Needs a live context.
    bool Bind();
    uint32_t vertexArray() const { return vao_; }

private:
    void Upload();
    void ReleaseGpu();

    Bounds bounds_;
    mutable std::vector<MeshCluster> clusters_;
    mutable bool clustersDue_ = true;
    mutable Recipe recipe_;
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    uint32_t ebo_ = 0;
    uint32_t generation_ = 0;
    bool dirty_ = true;
};

}  // namespace qv
