/*
 * Resizes the camera's target if asked, then wraps its colour texture in a sprite for the object's
 * Image. shownName_ holds the texture last taken up, so the sprite is rebuilt only when the name
 * differs; a resize zeroes it to force that. pixelForPixel wins when fitSource is set too.
 */
#include "fx/RenderTextureImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace qv {

namespace {

// No picture on a screen needs a texture wider or taller than this.
constexpr int kLargestSide = 4096;

}  // namespace

void RenderTextureImage::LateUpdate() {
    if (!source || !source->targetTexture) return;
    if (pixelForPixel) {
        MatchScreenPixels();
    } else if (fitSource) {
        FitSource();
    }
    const RenderTexture& target = *source->targetTexture;
    const unsigned name = target.colorName();
    if (name == 0 || name == shownName_) return;
    Image* image = GetComponent<Image>();
    if (!image) return;
    // Recorded only once an Image is found, so until then each frame tries again.
    shownName_ = name;
    // Mirrored, u starts at 1 and runs back to 0.
    const UiRect uv = mirrored ? UiRect{1, 0, -1, 1} : UiRect{0, 0, 1, 1};
    image->sprite = UiSprite::FromTexture(UiTexture::WrapExternal(name, target.width(), target.height()), uv, 18);
    image->color = glm::vec4(1);
}

void RenderTextureImage::FitSource() {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect shape = rect->rect();
    RenderTexture& target = *source->targetTexture;
    if (shape.width <= 0 || shape.height <= 0) return;
    // A 400 by 100 picture with a target 256 high gives a width of 1024.
    const int width = static_cast<int>(std::lround(target.height() * shape.width / shape.height));
    // A difference of one pixel is tolerated, so tiny layout changes don't cost a new texture.
    if (std::abs(width - target.width()) <= 1) return;
    target.Resize(width, target.height());
    shownName_ = 0;  // the texture is made anew at its next drawing
}

void RenderTextureImage::MatchScreenPixels() {
    const auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = gameObject->GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const UiRect shape = rect->rect();
    const float scale = canvas->scaleFactor();
    // Clamped before the comparison below: a picture 5000 pixels wide asks for 4096 and matches a
    // target of that width, instead of resizing it every frame.
    const int width = std::clamp(static_cast<int>(std::lround(shape.width * scale)), 1, kLargestSide);
    const int height = std::clamp(static_cast<int>(std::lround(shape.height * scale)), 1, kLargestSide);
    RenderTexture& target = *source->targetTexture;
    if (shape.width <= 0 || shape.height <= 0 || (width == target.width() && height == target.height())) return;
    target.Resize(width, height);
    shownName_ = 0;  // the texture is made anew at its next drawing
}

}  // namespace qv
