#pragma once

#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/FrameView.h"

namespace qv {

// The sun's shadow map: the depth of the opaque casters as the sun sees them, over a box fitted
// to the near part of one camera's view, so that the shadows stay sharp where the player looks.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the sun's box round the view's frustum from its near plane to `distance` along it,
    // in a map of `size` texels a side.
    void Fit(const FrameView& view, float nearPlane, float farPlane, glm::vec3 towardSun, int size, float distance);
    // Binds the depth target over the whole map, cleared; false when it cannot be made.
    bool BeginDrawing();
    void BindDepth(int unit) const;

    // The sun's view, for culling and drawing the casters.
    const FrameView& lightView() const { return light_; }
    // World position to the map's texture coordinates and depth, each 0..1.
    const glm::mat4& shadowMatrix() const { return shadowMatrix_; }
    // How much world one texel covers, for the receivers' offset along their normals.
    float texelWorldSize() const { return texelWorld_; }
    int size() const { return size_; }

private:
    bool Create();
    void Release();

    FrameView light_;
    glm::mat4 shadowMatrix_{1};
    float texelWorld_ = 0;
    int size_ = 0;
    int allocated_ = 0;
    uint32_t framebuffer_ = 0;
    uint32_t depth_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace qv
