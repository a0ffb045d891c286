/*
 * Keeps a mesh's vertex lists in main memory and mirrors them to GL buffers on demand. Changes
 * only set flags: Bind uploads when dirty_ is set, and clusters() cuts the index list again when
 * either flag is. Methods that read the lists call Build first, so a deferred mesh gets its data
 * before use. The GL names hold only for the context generation they were made under.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/VertexLayout.h"

namespace qv {

Mesh::~Mesh() { ReleaseGpu(); }

Mesh::Mesh(const Mesh& other) { *this = other; }

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    // Fills the source first so that there are lists to copy. This mesh's own recipe is dropped
    // before MarkChanged, which calls Build and would otherwise run it over the new data.
    other.Build();
    recipe_ = nullptr;
    name = other.name;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    indices = other.indices;
    // Both meshes now share one far version. GL names are not copied: each mesh uploads its own
    // buffers.
    farVersion = other.farVersion;
    farDistance = other.farDistance;
    MarkChanged();
    return *this;
}

std::shared_ptr<Mesh> Mesh::Deferred(Recipe recipe) {
    auto mesh = std::make_shared<Mesh>();
    mesh->recipe_ = std::move(recipe);
    return mesh;
}

// Meshes are only ever made as mutable objects, so filling one in through a const path is
// sound; the recipe is taken out first, so a recipe that reads its own mesh cannot recurse.
void Mesh::Build() const {
    if (!recipe_) return;
    const Recipe recipe = std::move(recipe_);
    recipe_ = nullptr;
    const_cast<Mesh&>(*this) = recipe();
}

void Mesh::RecalculateNormals() {
    Build();
    normals.assign(positions.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the triangle's area, so large triangles pull a
        // shared vertex's normal harder than small ones.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose normals cancel out, gets straight up instead of
        // a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    Build();
    bounds_ = Bounds{};
    for (const glm::vec3& p : positions) bounds_.Encapsulate(p);
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    dirty_ = true;
    clustersDue_ = true;
}

const std::vector<MeshCluster>& Mesh::clusters() const {
    Build();
    // Made again whenever the data is due to go to the GPU again, so the runs always match the
    // index list that is drawn.
    if (!clustersDue_ && !dirty_) return clusters_;
    clustersDue_ = false;
    clusters_.clear();
    // Fewer than two runs' worth is culled whole.
    if (indices.size() < 2 * kClusterTriangles * 3 || !IsValid()) return clusters_;
    const size_t step = kClusterTriangles * 3;
    // The last run takes what is left: 900 indices in steps of 384 give runs of 384, 384 and 132.
    for (size_t first = 0; first < indices.size(); first += step) {
        const size_t count = std::min(step, indices.size() - first);
        MeshCluster cluster{static_cast<uint32_t>(first), static_cast<uint32_t>(count), {}};
        for (size_t i = first; i < first + count; ++i) cluster.bounds.Encapsulate(positions[indices[i]]);
        clusters_.push_back(cluster);
    }
    return clusters_;
}

// Empty optional lists pass. The clusters and the upload rely on this check before they use an
// index or read the lists side by side.
bool Mesh::IsValid() const {
    Build();
    const size_t n = positions.size();
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n) || indices.size() % 3 != 0) {
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= n) return false;
    }
    return true;
}

bool Mesh::Bind() {
    if (generation_ != GraphicsDevice::contextGeneration()) {
        // Names from a closed context mean nothing in this one.
        vao_ = vbo_ = ebo_ = 0;
        dirty_ = true;
    }
    // Comes before the dirty_ test, because filling a deferred mesh sets that flag.
    Build();
    if (dirty_) Upload();
    if (!vao_) return false;
    glBindVertexArray(vao_);
    return true;
}

void Mesh::Upload() {
    dirty_ = false;
    if (!IsValid() || indices.empty()) {
        if (!IsValid()) Log::Warning("mesh '" + name + "' has inconsistent data and is not drawn");
        // With vao_ back at 0, Bind returns false and the caller skips the mesh.
        ReleaseGpu();
        return;
    }
    if (!vao_) {
        generation_ = GraphicsDevice::contextGeneration();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
    }
    std::vector<MeshVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        vertices[i].normal = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
        vertices[i].uv = uvs.empty() ? glm::vec2(0) : uvs[i];
        vertices[i].color = colors.empty() ? glm::vec4(1) : colors[i];
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while vao_ is bound; the unbinding
    // at the end keeps later element buffer binds out of it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    VertexLayout::BindMeshAttributes();
    glBindVertexArray(0);
}

void Mesh::ReleaseGpu() {
    // Under another context the same numbers could name someone else's objects, so they are then
    // forgotten without being deleted.
    if (vao_ && generation_ == GraphicsDevice::contextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
    vao_ = vbo_ = ebo_ = 0;
}

}  // namespace qv
