/*
 * Describes the float layouts of mesh vertices, mesh instances and billboard instances to OpenGL.
 * Each call records the array buffer bound at that moment into the bound vertex array, so both
 * must be bound first.
 */
#include "engine/render/VertexLayout.h"

#include <epoxy/gl.h>

namespace qv {

namespace {

// With an array buffer bound, OpenGL takes this pointer as a byte offset into it.
const void* At(size_t offset) { return reinterpret_cast<const void*>(offset); }

void Attribute(unsigned location, int size, size_t stride, size_t offset, unsigned divisor) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), At(offset));
    // Divisor 0 steps the attribute per vertex, 1 per instance.
    glVertexAttribDivisor(location, divisor);
}

}  // namespace

void VertexLayout::BindMeshAttributes() {
    constexpr size_t s = sizeof(MeshVertex);
    Attribute(position, 3, s, offsetof(MeshVertex, position), 0);
    Attribute(normal, 3, s, offsetof(MeshVertex, normal), 0);
    Attribute(uv, 2, s, offsetof(MeshVertex, uv), 0);
    Attribute(color, 4, s, offsetof(MeshVertex, color), 0);
}

void VertexLayout::BindMeshInstances(size_t byteOffset) {
    constexpr size_t s = sizeof(MeshInstance);
    for (unsigned column = 0; column < 4; ++column) {
        // A matrix attribute fills four locations, one per column: column 2 goes to location 6, 32
        // bytes into the instance.
        Attribute(model + column, 4, s, byteOffset + column * sizeof(glm::vec4), 1);
    }
}

void VertexLayout::BindBillboardInstances(size_t byteOffset) {
    constexpr size_t s = sizeof(BillboardInstance);
    Attribute(billboardPosition, 4, s, byteOffset + offsetof(BillboardInstance, positionSize), 1);
    Attribute(billboardColor, 4, s, byteOffset + offsetof(BillboardInstance, color), 1);
    Attribute(billboardStretch, 4, s, byteOffset + offsetof(BillboardInstance, stretch), 1);
}

}  // namespace qv
