#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

enum class UiTextureFormat { Rgba8, R8 };

// A picture for the UI, kept on the CPU; the UI renderer uploads it (again after MarkDirty) when
// it is first drawn, so pictures can be made without a GL context. Rows are stored top row first.
// A texture made elsewhere (a camera's target) can be wrapped by its GL name instead.
class UiTexture {
public:
    static std::shared_ptr<UiTexture> Create(int width, int height, UiTextureFormat format, const uint8_t* pixels = nullptr);
    // PNG, JPEG and the other formats stb_image reads; null (and a logged error) if it cannot.
    static std::shared_ptr<UiTexture> Load(const std::string& path);
    // glName's rows run bottom row first, as GL render targets do.
    static std::shared_ptr<UiTexture> WrapExternal(unsigned glName, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    UiTextureFormat format() const { return format_; }
    bool topRowFirst() const { return externalName_ == 0; }
    unsigned externalName() const { return externalName_; }
    uint64_t serial() const { return serial_; }
    uint64_t version() const { return version_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& EditPixels() {
        ++version_;
        return pixels_;
    }
    void MarkDirty() { ++version_; }

    UiTexture(int width, int height, UiTextureFormat format);

private:
    static inline uint64_t nextSerial_ = 1;
    int width_;
    int height_;
    UiTextureFormat format_;
    unsigned externalName_ = 0;
    uint64_t serial_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace qv
