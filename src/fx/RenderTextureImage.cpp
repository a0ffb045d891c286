#include "fx/RenderTextureImage.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace qv {

void RenderTextureImage::LateUpdate() {
    if (!source || !source->targetTexture) return;
    if (fitSource) FitSource();
    const RenderTexture& target = *source->targetTexture;
    const unsigned name = target.colorName();
    if (name == 0 || name == shownName_) return;
    Image* image = GetComponent<Image>();
    if (!image) return;
    shownName_ = name;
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
    const int width = static_cast<int>(std::lround(target.height() * shape.width / shape.height));
    if (std::abs(width - target.width()) <= 1) return;
    target.Resize(width, target.height());
    shownName_ = 0;  // the texture is made anew at its next drawing
}

}  // namespace qv
