#pragma once

#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qv {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// One drawn copy of a mesh in an instanced batch.
struct MeshInstance {
    glm::mat4 model;
};

// One particle or other camera-facing quad.
struct BillboardInstance {
    glm::vec4 positionSize;  // world position, size
    glm::vec4 color;
    glm::vec4 stretch;       // world axis to stretch along (its length is the extra length), w: roll in radians
};

// Attribute locations the shaders declare; they must agree with ShaderLibrary.
class VertexLayout {
public:
    static constexpr unsigned position = 0, normal = 1, uv = 2, color = 3, model = 4;  // model takes 4..7
    static constexpr unsigned corner = 0, billboardPosition = 1, billboardColor = 2, billboardStretch = 3;

    // For the bound vertex array and array buffer of MeshVertex.
    static void BindMeshAttributes();
    // Points the instance attributes at the bound array buffer, from that byte offset.
    static void BindMeshInstances(size_t byteOffset);
    static void BindBillboardInstances(size_t byteOffset);
};

}  // namespace qv
