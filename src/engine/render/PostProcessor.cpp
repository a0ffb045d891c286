#include "engine/render/PostProcessor.h"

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

uint32_t Features(const PostProcessProfile& profile, bool smoothEdges) {
    uint32_t features = 0;
    if (smoothEdges) features |= kShaderSmoothEdges;
    if (profile.bloom > kLeastBloom) features |= kShaderBloom;
    if (profile.radialBlur > kLeastRadialBlur) features |= kShaderRadialBlur;
    return features;
}

}  // namespace

void PostProcessor::Draw(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene,
                         const PostProcessProfile& profile, glm::ivec2 screenSize, bool smoothEdges, RenderStats& stats) {
    scene.Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    ShaderProgram& p = shaders.Get(ShaderId::Post, Features(profile, smoothEdges));
    p.Use();
    scene.BindColor(0);
    p.Set("uScene", 0);
    p.Set("uTexel", glm::vec2(1.0f / scene.width(), 1.0f / scene.height()));
    p.Set("uSaturation", profile.saturation);
    p.Set("uContrast", profile.contrast);
    p.Set("uVignette", profile.vignette);
    p.Set("uRadialBlur", profile.radialBlur);
    p.Set("uBloom", profile.bloom);
    p.Set("uBloomThreshold", profile.bloomThreshold);
    p.Set("uExposure", profile.exposure);
    p.Set("uTint", profile.tint);
    p.Set("uSmoothEdges", smoothEdges ? 1.0f : 0.0f);
    p.Set("uAspect", static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y > 0 ? screenSize.y : 1));
    fullScreen.BindEmptyVertexArray();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += 1;
}

}  // namespace qv
