#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"

namespace qv {

namespace {

constexpr float kMinRenderScale = 0.1f;
// Mesa's llvmpipe sets up and bins triangles on the calling thread and shades them on its own
// threads once the picture is flushed. Handed over in parts of this size, the shading of one part
// runs while the next is set up. Every hand-over ends with all its threads meeting, which costs
// most on a busy machine, where some of them wait for a core: a few large parts, not many small.
constexpr int64_t kSoftwareHandOffTriangles = 16000;

bool SetsUpOnCallingThread(const std::string& renderer) { return renderer.find("llvmpipe") != std::string::npos; }
// Receivers look up the shadow map this many texels off their surface, along the normal.
constexpr float kNormalOffsetTexels = 1.0f;

glm::ivec4 PixelRect(const ViewportRect& r, int width, int height) {
    const int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * width));
    const int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * height));
    const int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * width));
    const int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool ClearsWholeTarget(const Camera& camera) {
    const ViewportRect& r = camera.rect;
    const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
    return whole && (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor);
}

}  // namespace

RenderSystem::RenderSystem(GraphicsDevice& device) : device_(device) {
    ok_ = shaders_.Load(device.isGles(), &error_);
    if (!ok_) Log::Error("shaders failed to build: " + error_);
    scene_ = std::make_unique<RenderTexture>(1, 1, 24, msaaSamples);
    if (SetsUpOnCallingThread(device.rendererName())) handOffTriangles = kSoftwareHandOffTriangles;
    current_ = this;
}

RenderSystem::~RenderSystem() {
    if (current_ == this) current_ = nullptr;
}

glm::ivec2 RenderSystem::screenSize() const { return device_.DrawableSize(); }

glm::ivec2 RenderSystem::renderSize() const {
    const glm::ivec2 screen = screenSize();
    const float s = std::clamp(renderScale, kMinRenderScale, 1.0f);
    return {std::max(1, static_cast<int>(screen.x * s)), std::max(1, static_cast<int>(screen.y * s))};
}

void RenderSystem::SetRenderResolution(int width, int height) {
    const glm::ivec2 screen = screenSize();
    if (width <= 0 || height <= 0 || screen.x <= 0 || screen.y <= 0) return;
    // The scale follows the width; the height follows from the screen's shape.
    renderScale = std::clamp(static_cast<float>(width) / static_cast<float>(screen.x), kMinRenderScale, 1.0f);
}

void RenderSystem::Render(World& world) {
    stats_ = {};
    const glm::ivec2 screen = screenSize();
    if (!ok_ || screen.x <= 0 || screen.y <= 0) return;
    const glm::ivec2 size = renderSize();
    scene_->SetSamples(msaaSamples);
    scene_->Resize(size.x, size.y);
    const FrameLighting lighting = FrameLighting::FromScene();
    batcher_.Gather();
    batcher_.HandOffEvery(handOffTriangles);

    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture != nullptr; });
    bool sceneCleared = false;
    for (Camera* camera : cameras) {
        if (!camera->TakeRefreshTurn()) continue;
        RenderTexture& target = camera->targetTexture ? *camera->targetTexture : *scene_;
        if (&target == scene_.get() && !sceneCleared) {
            // Whatever no screen camera covers stays black; a camera that clears the whole
            // picture itself spares a second full-screen clear.
            if (!scene_->BindForDrawing()) break;
            if (!ClearsWholeTarget(*camera)) {
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            sceneCleared = true;
        }
        DrawCamera(*camera, target, lighting);
        if (camera->targetTexture) camera->targetTexture->Resolve();
    }
    if (!sceneCleared && scene_->BindForDrawing()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const PostProcessVolume* volume = PostProcessVolume::active();
    PostProcessProfile look = volume ? volume->Effective() : PostProcessProfile{};
    if (!postGlow) look.bloom = look.radialBlur = 0;
    // Multisampled edges are smooth already.
    post_.Draw(shaders_, sky_, *scene_, look, screen, smoothEdges && msaaSamples <= 1, stats_);
}

void RenderSystem::DrawCamera(Camera& camera, RenderTexture& target, const FrameLighting& sceneLighting) {
    const glm::ivec4 viewport = PixelRect(camera.rect, target.width(), target.height());
    if (viewport.z <= 0 || viewport.w <= 0) return;
    camera.SetPixelSize(viewport.z, viewport.w);
    const FrameView view = FrameView::From(camera, viewport);
    FrameLighting lighting = sceneLighting;
    // Pictures drawn into textures (a mirror, a preview) are small: they go without shadows
    // rather than pay for a shadow map of their own.
    const bool shadows = !camera.targetTexture && DrawShadowMap(camera, view, lighting);
    if (!target.BindForDrawing()) return;
    ++stats_.cameras;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    ClearView(camera, viewport, viewport == glm::ivec4(0, 0, target.width(), target.height()), lighting);
    batcher_.Prepare(view, stats_, smallestOnScreen);
    if (shadows) {
        shadowMap_.BindDepth(kShadowMapUnit);
    } else {
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    batcher_.DrawOpaque(shaders_, lighting, view, stats_);
    if (camera.clearFlags == CameraClearFlags::Skybox && lighting.hasSky) sky_.Draw(shaders_, lighting, view, stats_);
    batcher_.DrawTransparent(shaders_, lighting, view, stats_);
    if (camera.drawParticles) billboards_.Draw(shaders_, lighting, view, stats_);
}

bool RenderSystem::DrawShadowMap(const Camera& camera, const FrameView& view, FrameLighting& lighting) {
    lighting.shadow = glm::vec4(0);
    if (shadowMapSize <= 0 || shadowDistance <= 0 || !Light::sun()) return false;
    shadowMap_.Fit(view, camera.nearClipPlane, camera.farClipPlane, lighting.sunDirection, shadowMapSize, shadowDistance);
    const FrameView& light = shadowMap_.lightView();
    batcher_.PrepareCasters(light, view, lighting.sunDirection, shadowDistance);
    if (!shadowMap_.BeginDrawing()) return false;
    batcher_.DrawCasters(shaders_, light, stats_);
    lighting.shadowMatrix = shadowMap_.shadowMatrix();
    lighting.shadow = {1, shadowMap_.texelWorldSize() * kNormalOffsetTexels, 1.0f / static_cast<float>(shadowMap_.size()),
                       shadowDistance};
    return true;
}

void RenderSystem::ClearView(const Camera& camera, glm::ivec4 viewport, bool wholeTarget, const FrameLighting& lighting) {
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    // A clear of the whole target needs no scissor, and without one a tiling renderer (a
    // software one, a phone's) clears each tile as it starts it instead of drawing a rectangle.
    if (wholeTarget) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    }
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    // The sky is drawn over every pixel the opaque pass leaves, so under a sky only the depth
    // needs clearing.
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox && lighting.hasSky;
    if (camera.clearFlags != CameraClearFlags::DepthOnly && !sky) {
        const glm::vec4 c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glDepthMask(GL_TRUE);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void RenderSystem::Present() { device_.Swap(); }

PixelImage RenderSystem::ReadScreen(int channels) const {
    const glm::ivec2 screen = screenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return device_.ReadPixels(0, 0, screen.x, screen.y, channels);
}

}  // namespace qv
