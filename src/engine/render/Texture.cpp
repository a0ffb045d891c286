/*
 * Keeps a picture in memory and mirrors it to the GPU when it is bound. A texture starts either
 * with pixels or with a painter, which image() runs once and then drops. Bind calls Upload when
 * the pixels have changed or the graphics context is a new one, and Upload asks image() for the
 * pixels, so a painted picture can be made as late as its first draw.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include "engine/render/GraphicsDevice.h"

namespace qv {

namespace {

// Smallest useful hash for repeatable value noise.
float Lattice(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so negative coordinates hash repeatably too. The low
    // 16 bits of the mix become a value from 0 to 1, both ends included.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the four lattice values round the point, easing the weights so that the slope is flat at
// each lattice line and no creases show. Lattice coordinates wrap at the period, so the noise
// tiles: with period 8, column 8 reads column 0 and column -1 reads column 7.
float SmoothNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return Lattice(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

}  // namespace

Texture::Texture(PixelImage image, TextureFilter filter, TextureWrap wrap)
    : image_(std::move(image)), filter_(filter), wrap_(wrap) {}

Texture::Texture(int width, int height, Painter paint, TextureFilter filter, TextureWrap wrap)
    : paint_(std::move(paint)), width_(width), height_(height), filter_(filter), wrap_(wrap) {}

const PixelImage& Texture::image() const {
    // The painter is cleared after it runs, which also makes width() and height() switch from the
    // promised size to that of the real image.
    if (paint_) {
        image_ = paint_();
        paint_ = nullptr;
    }
    return image_;
}

Texture::~Texture() {
    // The name is deleted only in the context that made it; in a later one the same number could
    // belong to another texture.
    if (name_ && generation_ == GraphicsDevice::contextGeneration()) glDeleteTextures(1, &name_);
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    const int side = std::max(0, size);  // as PixelImage has it
    // The values are captured by copy because the painter runs after this function has returned.
    return std::make_shared<Texture>(side, side, [size, cells, a, b] {
        PixelImage image(size, size, 4);
        // Both limits guard a division: size 64 with 8 cells gives 8-pixel squares, while size 4
        // with 8 cells would give 0 and is raised to 1.
        const int cell = std::max(1, size / std::max(1, cells));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) image.SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
        }
        return image;
    });
}

std::shared_ptr<Texture> Texture::Noise(int size, int cells, glm::vec4 a, glm::vec4 b, uint32_t seed) {
    const int side = std::max(0, size);
    return std::make_shared<Texture>(side, side, [size, cells, a, b, seed] {
        PixelImage image(size, size, 4);
        const int period0 = std::max(1, cells);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float v = 0, weight = 0.5f, total = 0;
                // Four octaves, each twice as fine and half as strong as the last. With 8 cells
                // the periods are 8, 16, 32 and 64, and the weights add up to 0.9375, which the
                // division by total brings back to the 0 to 1 range.
                for (int octave = 0, period = period0; octave < 4; ++octave, period *= 2, weight *= 0.5f) {
                    // The whole picture spans exactly one period in each octave, so its opposite
                    // edges meet without a seam.
                    const float fx = static_cast<float>(x) / size * period, fy = static_cast<float>(y) / size * period;
                    v += SmoothNoise(fx, fy, period, seed + octave) * weight;
                    total += weight;
                }
                image.SetPixel(x, y, glm::mix(a, b, v / total));
            }
        }
        return image;
    });
}

std::shared_ptr<Texture> Texture::SoftDot(int size) {
    PixelImage image(size, size, 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Corners lie further out than 1; without the limit, pow would get a negative base and
            // return NaN.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = std::pow(1 - r, 1.6f);
            image.SetPixel(x, y, {1, 1, 1, a});
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Bilinear, TextureWrap::Clamp);
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 color) {
    PixelImage image(1, 1, 4);
    image.SetPixel(0, 0, color);
    return std::make_shared<Texture>(std::move(image), TextureFilter::Point, TextureWrap::Repeat);
}

void Texture::SetImage(PixelImage image) {
    // A painter still waiting would otherwise overwrite the new image at the next call of image().
    paint_ = nullptr;
    image_ = std::move(image);
    dirty_ = true;
}

void Texture::Bind(int unit) {
    if (generation_ != GraphicsDevice::contextGeneration()) {
        name_ = 0;
        dirty_ = true;
    }
    // The unit is chosen before Upload, which binds the texture to whichever unit is active.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (dirty_) Upload();
    glBindTexture(GL_TEXTURE_2D, name_);
}

void Texture::Upload() {
    dirty_ = false;
    if (!name_) {
        glGenTextures(1, &name_);
        generation_ = GraphicsDevice::contextGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    static constexpr GLenum kFormats[] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
    static constexpr GLenum kLayouts[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    image();  // paints it if it was not yet
    const int c = std::clamp(image_.channels(), 1, 4) - 1;
    // Rows are tightly packed. A 3-pixel RGB row is 9 bytes, but the default alignment of 4 would
    // read it as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kFormats[c]), image_.width(), image_.height(), 0, kLayouts[c],
                 GL_UNSIGNED_BYTE, image_.pixels().data());
    const bool mips = filter_ == TextureFilter::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the minifying filter must not ask for them, or the texture is incomplete and
    // cannot be sampled properly.
    const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace qv
