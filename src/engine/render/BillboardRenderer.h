/*
 * Declares a renderer that owns raw GL names, hence no copying, and makes them on demand, so
 * constructing one builds only the fallback spot texture.
 */
#pragma once

#include <cstdint>
#include <memory>

namespace qv {

class ShaderLibrary;
class Texture;
struct FrameLighting;
struct FrameView;
struct RenderStats;

// Draws every live BillboardSource (particle effects), one instanced call each.
class BillboardRenderer {
public:
    BillboardRenderer();
    ~BillboardRenderer();
    BillboardRenderer(const BillboardRenderer&) = delete;
    BillboardRenderer& operator=(const BillboardRenderer&) = delete;

    void Draw(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view, RenderStats& stats);

private:
    void EnsureBuffers();

    std::shared_ptr<Texture> softDot_;
    uint32_t vao_ = 0;
    uint32_t quad_ = 0;
    uint32_t instances_ = 0;
    // The context generation vao_, quad_ and instances_ were made in; a different current one
    // makes their names stale.
    uint32_t generation_ = 0;
};

}  // namespace qv
