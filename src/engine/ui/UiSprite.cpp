/*
 * Fills in UiSprite descriptions for texture regions and shader-drawn shapes, and works out a
 * region's texel size.
 */
#include "engine/ui/UiSprite.h"

namespace qv {

namespace {

// Far above real sizes, so the cut to half the shorter side decides: a 40 by 100 rect gets radius
// 20.
constexpr float kAsRoundAsItGets = 1e6f;

}  // namespace

std::shared_ptr<UiSprite> UiSprite::FromTexture(std::shared_ptr<UiTexture> texture, UiRect uv, float cornerRadius) {
    auto s = std::make_shared<UiSprite>();
    s->kind = Kind::Texture;
    s->texture = std::move(texture);
    s->uv = uv;
    s->radius = cornerRadius;
    return s;
}

std::shared_ptr<UiSprite> UiSprite::RoundedRect(float radius, float border, float softness) {
    auto s = std::make_shared<UiSprite>();
    s->radius = radius;
    s->border = border;
    s->softness = softness;
    return s;
}

std::shared_ptr<UiSprite> UiSprite::Circle(float border) { return RoundedRect(kAsRoundAsItGets, border); }

glm::vec2 UiSprite::texelSize() const {
    if (kind != Kind::Texture || !texture) return glm::vec2(0);
    // A 256 by 128 texture with a uv size of 0.5 by 0.5 gives 128 by 64.
    return glm::vec2(texture->width(), texture->height()) * uv.size();
}

}  // namespace qv
