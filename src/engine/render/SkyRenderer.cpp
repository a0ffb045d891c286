/*
 * Draws the sky as a single triangle whose corners come from no vertex buffer, so an empty vertex
 * array is made on first use and kept. The shader receives the inverse view-projection along with
 * the lighting. After the draw, depth writes and culling are switched on whatever they were
 * before.
 */
#include "engine/render/SkyRenderer.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/FrameView.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderLibrary.h"

namespace qv {

namespace {

// The sun's disc is solid out to this share of its size and fades to its edge.
constexpr float kSunDiscInner = 0.7f;

}  // namespace

SkyRenderer::~SkyRenderer() {
    if (vao_ && generation_ == GraphicsDevice::contextGeneration()) glDeleteVertexArrays(1, &vao_);
}

void SkyRenderer::BindEmptyVertexArray() {
    // An array from an earlier context means nothing in the current one, so its name is replaced
    // without being deleted.
    if (!vao_ || generation_ != GraphicsDevice::contextGeneration()) {
        generation_ = GraphicsDevice::contextGeneration();
        glGenVertexArrays(1, &vao_);
    }
    glBindVertexArray(vao_);
}

void SkyRenderer::Draw(ShaderLibrary& shaders, const FrameLighting& lighting, const FrameView& view,
                       RenderStats& stats) {
    ShaderProgram& p = shaders.Get(ShaderId::Sky);
    p.Use();
    lighting.Apply(p, view);
    p.Set("uInvViewProj", glm::inverse(view.viewProj));
    p.Set("uSunColor", lighting.skySunColor);
    p.Set("uSunDir", glm::normalize(lighting.sunDirection));
    // Cosines fall as angles grow, so the outer edge is the smaller number: a sunSize of 0.1 gives
    // about 0.9950 and 0.9976.
    p.Set("uSunDisc", glm::vec2(std::cos(lighting.sunSize), std::cos(lighting.sunSize * kSunDiscInner)));
    p.Set("uSunIntensity", lighting.sunIntensity);
    BindEmptyVertexArray();
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += 1;
}

}  // namespace qv
