/*
 * Takes the drawn scene to the screen in up to two passes: an optional small glow picture made
 * from the scene, then a full-screen pass that is given both and the profile's values. Whether the
 * glow was made decides the shader variant, the texture binding and the bloom strength together.
 * Drawing ends with the default framebuffer bound and depth testing, blending, culling and
 * scissoring off.
 */
#include "engine/render/PostProcessor.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkyRenderer.h"

namespace qv {

namespace {

// Below these the glow and the blur show nothing.
constexpr float kLeastBloom = 0.0001f;
constexpr float kLeastRadialBlur = 0.0001f;
// The texture unit the screen pass reads the glow from (unit 0 is the scene's).
constexpr int kGlowUnit = 1;

uint32_t Features(const PostProcessProfile& profile, bool smoothEdges, bool glow, bool screenSized) {
    uint32_t features = screenSized ? kShaderScreenSized : 0;
    if (smoothEdges) features |= kShaderSmoothEdges;
    if (glow) features |= kShaderBloom;
    if (profile.radialBlur > kLeastRadialBlur) features |= kShaderRadialBlur;
    return features;
}

// The empty vertex array supplies no attributes, so the vertex shader has to place the three
// corners by itself.
void DrawFullScreenTriangle(SkyRenderer& fullScreen, RenderStats& stats) {
    fullScreen.BindEmptyVertexArray();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += 1;
}

}  // namespace

void PostProcessor::Draw(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene,
                         const PostProcessProfile& profile, glm::ivec2 screenSize, bool smoothEdges, RenderStats& stats) {
    // Resolving can rebind the framebuffer, so it is done before either pass binds its target; the
    // later BindColor calls on the scene then have nothing left to copy.
    scene.Resolve();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const bool glow = DrawGlow(shaders, fullScreen, scene, profile, stats);
    // The glow pass binds its own framebuffer and viewport, so the screen's are set after it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenSize.x, screenSize.y);
    const bool screenSized = scene.width() == screenSize.x && scene.height() == screenSize.y;
    ShaderProgram& p = shaders.Get(ShaderId::Post, Features(profile, smoothEdges, glow, screenSized));
    p.Use();
    scene.BindColor(0);
    p.Set("uScene", 0);
    if (glow) glow_.BindColor(kGlowUnit);
    p.Set("uGlow", kGlowUnit);
    p.Set("uTexel", glm::vec2(1.0f / scene.width(), 1.0f / scene.height()));
    p.Set("uSaturation", profile.saturation);
    p.Set("uContrast", profile.contrast);
    p.Set("uVignette", profile.vignette);
    p.Set("uRadialBlur", profile.radialBlur);
    p.Set("uBloom", glow ? profile.bloom : 0.0f);
    p.Set("uExposure", profile.exposure);
    p.Set("uTint", profile.tint);
    p.Set("uSmoothEdges", smoothEdges ? 1.0f : 0.0f);
    p.Set("uAspect", static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y > 0 ? screenSize.y : 1));
    DrawFullScreenTriangle(fullScreen, stats);
    // Unit 0 is made active again because code that binds a texture without choosing a unit, as
    // RenderTexture::Create does, acts on the active one.
    glActiveTexture(GL_TEXTURE0 + kGlowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

bool PostProcessor::DrawGlow(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene,
                             const PostProcessProfile& profile, RenderStats& stats) {
    if (profile.bloom <= kLeastBloom) return false;
    // A 1280 x 720 scene gets a 320 x 180 glow, a sixteenth of the pixels; tiny scenes still get 1
    // x 1. An unchanged size keeps the existing target.
    glow_.Resize(std::max(1, scene.width() / kGlowDivisor), std::max(1, scene.height() / kGlowDivisor));
    if (!glow_.BindForDrawing()) return false;
    glViewport(0, 0, glow_.width(), glow_.height());
    ShaderProgram& p = shaders.Get(ShaderId::Glow);
    p.Use();
    scene.BindColor(0);
    p.Set("uScene", 0);
    // The step is one texel of the scene being read, not of the smaller glow being drawn.
    p.Set("uTexel", glm::vec2(1.0f / scene.width(), 1.0f / scene.height()));
    p.Set("uBloomThreshold", profile.bloomThreshold);
    DrawFullScreenTriangle(fullScreen, stats);
    return true;
}

}  // namespace qv
