#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace qv {

// Pixels in memory, rows from the top, 8 bits a channel (3 = RGB, 4 = RGBA).
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, int channels);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    bool empty() const { return pixels_.empty(); }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Channels in 0..1; alpha reads 1 in an RGB image. Outside the image reads transparent black.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);
    void FlipRows();

    std::vector<uint8_t> EncodeToPNG() const;
    // False (and a logged error) when the file cannot be written.
    bool WritePNG(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    int channels_ = 4;
    std::vector<uint8_t> pixels_;
};

}  // namespace qv
