#include "fx/RenderTextureImage.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace qv {

void RenderTextureImage::LateUpdate() {
    if (!source || !source->targetTexture) return;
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

}  // namespace qv
