/*
 * Makes CPU-side pictures from raw bytes or image files, or wraps a GL name without pixels.
 */
#include "engine/ui/UiTexture.h"

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/Log.h"

namespace qv {

// Pixels start as zeros, and each texture takes a new serial, which the renderer uses as its cache
// key.
UiTexture::UiTexture(int width, int height, UiTextureFormat format)
    : width_(width), height_(height), format_(format), serial_(nextSerial_++) {
    const size_t channels = format == UiTextureFormat::Rgba8 ? 4 : 1;
    pixels_.assign(static_cast<size_t>(width) * height * channels, 0);
}

std::shared_ptr<UiTexture> UiTexture::Create(int width, int height, UiTextureFormat format, const uint8_t* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_shared<UiTexture>(width, height, format);
    // Copies width * height * channels bytes, so the caller's buffer must hold that many.
    if (pixels) std::memcpy(t->pixels_.data(), pixels, t->pixels_.size());
    return t;
}

std::shared_ptr<UiTexture> UiTexture::Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("ui: cannot read picture " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto t = Create(w, h, UiTextureFormat::Rgba8, data);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::WrapExternal(unsigned glName, int width, int height) {
    // Built as 0 by 0 so that no pixel memory is allocated; the real size is set afterwards.
    auto t = std::make_shared<UiTexture>(0, 0, UiTextureFormat::Rgba8);
    t->width_ = width;
    t->height_ = height;
    t->externalName_ = glName;
    return t;
}

}  // namespace qv
