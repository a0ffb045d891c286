#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/PixelImage.h"

namespace qv {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

// A picture for materials. The pixels stay in memory so textures can be made headless; the GPU
// copy is made on first use. Pictures made from code are painted only when first looked at or
// drawn, so a run that draws nothing never paints them.
class Texture {
public:
    using Painter = std::function<PixelImage()>;

    explicit Texture(PixelImage image, TextureFilter filter = TextureFilter::Trilinear, TextureWrap wrap = TextureWrap::Repeat);
    // A picture of that size that `paint` makes when it is first needed.
    Texture(int width, int height, Painter paint, TextureFilter filter = TextureFilter::Trilinear,
            TextureWrap wrap = TextureWrap::Repeat);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Pictures made from code.
    static std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b);
    // Soft value noise between the two colours; the same seed gives the same picture.
    static std::shared_ptr<Texture> Noise(int size, int cells, glm::vec4 a, glm::vec4 b, uint32_t seed = 1);
    // A round spot fading to transparent at the rim, for particles.
    static std::shared_ptr<Texture> SoftDot(int size = 64);
    // A single colour, for materials without a picture.
    static std::shared_ptr<Texture> Solid(glm::vec4 color);

    int width() const { return paint_ ? width_ : image_.width(); }
    int height() const { return paint_ ? height_ : image_.height(); }
    const PixelImage& image() const;
    void SetImage(PixelImage image);

    // Engine: binds to the texture unit, uploading first if needed.
    void Bind(int unit);

private:
    void Upload();

    mutable PixelImage image_;
    mutable Painter paint_;  // until the picture is painted
    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_;
    TextureWrap wrap_;
    uint32_t name_ = 0;
    uint32_t generation_ = 0;
    bool dirty_ = true;
};

}  // namespace qv
