#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/BillboardRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/MeshBatcher.h"
#include "engine/render/PostProcessor.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyRenderer.h"

namespace qv {

class Camera;
class GraphicsDevice;
class RenderTexture;
class World;
struct FrameLighting;

// Draws the world each frame. In FrameHook::Draw the caller runs
//     render.Render(world);  ui.Draw();  render.Present();
// Render leaves the default framebuffer bound over the whole screen with depth testing,
// culling and blending off, so the UI draws over the finished 3D picture.
class RenderSystem {
public:
    explicit RenderSystem(GraphicsDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* current() { return current_; }

    // False when the shaders did not build on this context; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The share of the screen's width and height the 3D scene is drawn at, 0.1..1, before
    // it is scaled up to the screen. Lower quality levels use less.
    float renderScale = 1.0f;
    // Multisampling of the 3D scene; 1 for none. A software renderer pays for every sample,
    // so the edges are smoothed in the screen pass instead (smoothEdges) unless asked for.
    int msaaSamples = 1;
    bool smoothEdges = true;
    // The sun's shadow map: texels a side, 0 for none, and how far from the camera it reaches.
    int shadowMapSize = 2048;
    float shadowDistance = 90.0f;
    // Whether the screen look may use its glow and its speed blur; lower quality levels save them.
    bool postGlow = true;
    // An object whose bounds would cover fewer pixels across than this is not drawn: a pebble far
    // off costs a software renderer as much as one near by and shows as a speck at most. 0 draws all.
    float smallestOnScreen = 1.5f;
    // How many triangles a software renderer sets up before they are handed to its threads to
    // shade (MeshBatcher::HandOffEvery); 0 hands the picture over whole, which a tiling GPU wants,
    // since every hand-over makes it store its tiles and load them again.
    int64_t handOffTriangles = 0;

    // Every live camera (targets first, then the screen, each by depth), the sky, particles,
    // then the screen look of the active PostProcessVolume.
    void Render(World& world);
    void Present();

    const RenderStats& stats() const { return stats_; }
    const PostProcessor& postProcessor() const { return post_; }
    glm::ivec2 screenSize() const;
    // The size the 3D scene is drawn at, from the screen size and the render scale.
    glm::ivec2 renderSize() const;
    // Sets the render scale so the scene is drawn at that many pixels (capped at the screen's).
    void SetRenderResolution(int width, int height);
    // The screen as drawn by the last Render; call before Present. Rows top first.
    PixelImage ReadScreen(int channels = 3) const;

private:
    void DrawCamera(Camera& camera, RenderTexture& target, const FrameLighting& lighting);
    // The sun's shadow map fitted to this view; true when it was drawn and the lighting reads it.
    bool DrawShadowMap(const Camera& camera, const FrameView& view, FrameLighting& lighting);
    void ClearView(const Camera& camera, glm::ivec4 viewport, bool wholeTarget, const FrameLighting& lighting);

    static inline RenderSystem* current_ = nullptr;

    GraphicsDevice& device_;
    ShaderLibrary shaders_;
    MeshBatcher batcher_;
    SkyRenderer sky_;
    BillboardRenderer billboards_;
    PostProcessor post_;
    ShadowMap shadowMap_;
    std::unique_ptr<RenderTexture> scene_;
    RenderStats stats_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace qv
