#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace qv {

namespace {

// Casters this far towards the sun beyond the fitted box still throw their shadow into it:
// a tall tower or a tree up a bank stands outside the view's slice and shades the road.
constexpr float kCasterReachUnits = 120.0f;
// The box's radius is rounded up to this step, so it does not change size (and the shadows
// do not swim) with every small turn of the camera.
constexpr float kRadiusStepUnits = 2.0f;

// The eight corners of the view's frustum from its near plane to `distance` along it.
std::array<glm::vec3, 8> SliceCorners(const FrameView& view, float nearPlane, float farPlane, float distance) {
    const glm::mat4 inverse = glm::inverse(view.viewProj);
    const float t = std::clamp((distance - nearPlane) / std::max(farPlane - nearPlane, 1e-3f), 0.0f, 1.0f);
    std::array<glm::vec3, 8> corners{};
    int k = 0;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverse * glm::vec4(x, y, -1, 1);
            const glm::vec4 f = inverse * glm::vec4(x, y, 1, 1);
            const glm::vec3 nearCorner = glm::vec3(n) / n.w, farCorner = glm::vec3(f) / f.w;
            corners[k++] = nearCorner;
            corners[k++] = nearCorner + (farCorner - nearCorner) * t;
        }
    }
    return corners;
}

}  // namespace

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Fit(const FrameView& view, float nearPlane, float farPlane, glm::vec3 towardSun, int size,
                    float distance) {
    size_ = std::max(size, 16);
    const std::array<glm::vec3, 8> corners = SliceCorners(view, nearPlane, farPlane, distance);
    glm::vec3 centre(0);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius / kRadiusStepUnits) * kRadiusStepUnits;

    const glm::vec3 toSun = glm::normalize(towardSun);
    const glm::vec3 upHint = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 turn = glm::lookAt(glm::vec3(0), -toSun, upHint);
    // Whole texels only: the box slides in steps of one texel, so the edges of the shadows
    // stand still while the camera moves.
    texelWorld_ = 2 * radius / static_cast<float>(size_);
    glm::vec3 c = glm::vec3(turn * glm::vec4(centre, 1));
    c.x = std::floor(c.x / texelWorld_) * texelWorld_;
    c.y = std::floor(c.y / texelWorld_) * texelWorld_;
    const glm::mat4 projection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - kCasterReachUnits, -c.z + radius);
    light_ = FrameView::FromMatrices(turn, projection, {0, 0, size_, size_});
    light_.position = centre + toSun * (radius + kCasterReachUnits);
    const glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    shadowMatrix_ = toTexture * light_.viewProj;
}

bool ShadowMap::Create() {
    Release();
    generation_ = GraphicsDevice::contextGeneration();
    allocated_ = size_;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, with linear filtering: each lookup is already a soft 2 x 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the shadow map could not be made; the scene is drawn without shadows");
        Release();
        return false;
    }
    return true;
}

void ShadowMap::Release() {
    if (generation_ && generation_ == GraphicsDevice::contextGeneration()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &depth_);
    }
    generation_ = framebuffer_ = depth_ = 0;
    allocated_ = 0;
}

bool ShadowMap::BeginDrawing() {
    if (generation_ != GraphicsDevice::contextGeneration()) generation_ = framebuffer_ = depth_ = 0;
    if ((!framebuffer_ || allocated_ != size_) && !Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void ShadowMap::BindDepth(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace qv
