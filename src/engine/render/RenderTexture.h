#pragma once

#include <cstdint>

#include "engine/render/PixelImage.h"

namespace qv {

// An offscreen target a camera can draw into: a colour texture and a depth buffer, with
// optional multisampling resolved into the texture. GPU storage is made on first use.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24, int samples = 1);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    void Resize(int width, int height);
    void SetSamples(int samples);

    // Engine: makes this the target of drawing (the multisampled buffer when there is one).
    bool BindForDrawing();
    // Copies the multisampled picture into the texture; nothing to do without multisampling.
    void Resolve();
    void BindColor(int unit);
    // The GL name of the resolved colour texture, for showing it elsewhere (a UI picture); 0 until
    // the target is first drawn into.
    uint32_t colorName() const { return color_; }
    // The resolved picture, rows top first; leaves the default framebuffer bound.
    PixelImage ReadPixels(int channels = 3);

private:
    bool Create();
    bool CreateMultisampled();
    void Release();

    int width_;
    int height_;
    int depthBits_;
    int samples_;
    uint32_t generation_ = 0;
    uint32_t framebuffer_ = 0;
    uint32_t color_ = 0;
    uint32_t depth_ = 0;
    uint32_t msFramebuffer_ = 0;
    uint32_t msColor_ = 0;
    uint32_t msDepth_ = 0;
    bool resolved_ = true;
};

}  // namespace qv
