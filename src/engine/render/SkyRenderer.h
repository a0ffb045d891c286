#pragma once

#include <cstdint>

namespace qv {

class ShaderLibrary;
struct FrameLighting;
struct FrameView;
struct RenderStats;

// Draws the sky gradient and sun behind everything already drawn in the view.
class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    void Draw(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view, RenderStats& stats);
    // A screen-covering triangle needs a vertex array bound, even an empty one.
    void BindEmptyVertexArray();

private:
    uint32_t vao_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace qv
