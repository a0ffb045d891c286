/*
 * Keeps an 8-bit picture in one tightly packed byte vector, converts single pixels to and from
 * floats, and turns the whole into PNG bytes or a file. Pixel access, flipping and encoding rely
 * on the same layout: row y starts at y * width * channels, with no padding. Writing a file goes
 * through the in-memory encoder first.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace qv {

// Negative sizes become 0 and channels are held to 1..4, so the byte count is worked out from the
// corrected members, not the arguments.
PixelImage::PixelImage(int width, int height, int channels)
    : width_(std::max(0, width)), height_(std::max(0, height)), channels_(std::clamp(channels, 1, 4)),
      pixels_(static_cast<size_t>(width_) * height_ * channels_, 0) {}

glm::vec4 PixelImage::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * channels_];
    glm::vec4 c(0, 0, 0, 1);
    for (int i = 0; i < channels_; ++i) c[i] = p[i] / 255.0f;
    // Fewer than three channels read as grey: the first byte fills r, g and b, and a second one is
    // alpha, so {255, 0} gives (1, 1, 1, 0).
    if (channels_ < 3) c = glm::vec4(c.r, c.r, c.r, channels_ == 2 ? c.g : 1.0f);
    return c;
}

void PixelImage::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * channels_];
    for (int i = 0; i < channels_; ++i) {
        // Rounds to the nearest byte: 0.5 becomes 127.5 and is stored as 128.
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    }
}

void PixelImage::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * channels_;
    // Stops at the middle, or rows would be swapped back; of 5 rows, 0 trades with 4, 1 with 3,
    // and 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels_.begin() + y * stride, pixels_.begin() + (y + 1) * stride,
                         pixels_.begin() + (height_ - 1 - y) * stride);
    }
}

std::vector<uint8_t> PixelImage::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &out, width_, height_, channels_, pixels_.data(), width_ * channels_);
    return out;
}

bool PixelImage::WritePNG(const std::string& path) const {
    const std::vector<uint8_t> png = EncodeToPNG();
    if (png.empty()) {
        Log::Error("no picture to write to " + path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("cannot write the picture " + path);
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes what is still buffered, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) Log::Error("writing the picture " + path + " failed");
    return ok && closed;
}

}  // namespace qv
