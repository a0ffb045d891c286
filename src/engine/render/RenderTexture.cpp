/*
 * Manages an offscreen colour picture, with optional depth and multisampling, whose GL objects are
 * made when it is bound for drawing. A new size or sample count only releases them, and the next
 * BindForDrawing builds them again. With several samples, drawing goes to renderbuffers, and
 * Resolve copies the result into the texture that is sampled and read back. The stored generation
 * ties the ids to the context that made them.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace qv {

namespace {

GLenum DepthFormat(int bits) { return bits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24; }

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits), samples_(std::max(1, samples)) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size keeps the GL objects and the picture in them; any other size loses both.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

void RenderTexture::SetSamples(int samples) {
    samples = std::max(1, samples);
    if (samples == samples_) return;
    Release();
    samples_ = samples;
}

bool RenderTexture::Create() {
    // Set before any object is made: Release deletes only under a matching generation, and it has
    // to clean up when the steps below fail.
    generation_ = GraphicsDevice::contextGeneration();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; this texture has none and would count as
    // incomplete with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // With several samples the depth belongs to the multisampled framebuffer, and this one only
    // receives resolved colour.
    if (depthBits_ > 0 && samples_ == 1) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(depthBits_), width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples_ > 1) ok = CreateMultisampled();
    if (!ok) {
        Log::Error("an offscreen render target could not be made");
        Release();
    }
    return ok;
}

bool RenderTexture::CreateMultisampled() {
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    // Size and format match the colour texture, so that the samples can be resolved into it by a
    // blit.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, DepthFormat(depthBits_), width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTexture::Release() {
    // Ids from an earlier context are forgotten, not deleted, since the current one may have given
    // the same numbers to other objects. GL ignores id 0 in these calls, so parts that were not
    // made need no check.
    if (generation_ && generation_ == GraphicsDevice::contextGeneration()) {
        const GLuint fbs[] = {framebuffer_, msFramebuffer_};
        const GLuint rbs[] = {depth_, msColor_, msDepth_};
        glDeleteFramebuffers(2, fbs);
        glDeleteRenderbuffers(3, rbs);
        glDeleteTextures(1, &color_);
    }
    generation_ = framebuffer_ = color_ = depth_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
}

bool RenderTexture::BindForDrawing() {
    // After a context change the old ids mean nothing; zeroing them makes the test below build the
    // target anew.
    if (generation_ != GraphicsDevice::contextGeneration()) {
        generation_ = framebuffer_ = color_ = depth_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
    }
    if (!framebuffer_ && !Create()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_ ? msFramebuffer_ : framebuffer_);
    // Whatever is drawn from here on makes the texture stale, so the next Resolve has to copy
    // again.
    resolved_ = false;
    return true;
}

void RenderTexture::Resolve() {
    // Without a multisampled framebuffer the drawing went straight into the texture, and there is
    // nothing to copy.
    if (resolved_ || !msFramebuffer_) {
        resolved_ = true;
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The caller's own target is no longer bound after a copy, so it has to be bound after
    // resolving, not before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolved_ = true;
}

// Leaves the given unit active. Before the first BindForDrawing the id is 0, which unbinds the
// unit's texture.
void RenderTexture::BindColor(int unit) {
    Resolve();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, color_);
}

PixelImage RenderTexture::ReadPixels(int channels) {
    // A target that was not drawn to yet, or whose context is gone, gives an empty image.
    if (!framebuffer_ || generation_ != GraphicsDevice::contextGeneration() || !GraphicsDevice::current()) return {};
    Resolve();
    // Bound after Resolve, which may have bound framebuffer 0. The single-sample framebuffer is
    // used because GL cannot read pixels directly from a multisampled one.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    PixelImage image = GraphicsDevice::current()->ReadPixels(0, 0, width_, height_, channels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

}  // namespace qv
