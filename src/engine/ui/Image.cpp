/*
 * Builds the single quad an image draws and hands it to EmitQuad. Populate settles colour and fill
 * first, then the sprite chooses between a texture, a shape and a plain rectangle. Lengths of a
 * shape are converted from units to drawable pixels on the way.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace qv {

namespace {

// Room for the one-pixel anti-aliased edge of a shape.
constexpr float kEdgePixels = 1.0f;

}  // namespace

void Image::Populate(UiDrawList& list, const GraphicContext& ctx) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && amount <= 0) return;
    GraphicQuad q;
    q.color = drawColor();
    q.color.a *= ctx.alpha;
    if (q.color.a <= 0 || ctx.rect.width <= 0 || ctx.rect.height <= 0) return;
    q.local = q.shapeRect = ctx.rect;
    if (fillMethod != FillMethod::None) {
        q.fill = {amount, static_cast<float>(fillMethod), static_cast<float>(fillOrigin), fillClockwise ? 1.0f : 0.0f};
    }
    // The smaller axis scale keeps corners round when the object is scaled unevenly.
    const float unitPixels = std::min(ctx.pixelScale.x, ctx.pixelScale.y);
    const UiTexture* texture = nullptr;
    if (sprite && sprite->kind == UiSprite::Kind::Texture && sprite->texture) {
        texture = sprite->texture.get();
        // The shape rect follows the fitted picture, so the fill and rounded corners apply to the
        // picture and not to the empty bands beside it.
        q.local = q.shapeRect = PictureRect(ctx.rect);
        const UiRect& uv = sprite->uv;
        // The negative height turns the picture over: y 0.25 with height 0.5 becomes 0.75 with
        // height -0.5, so v runs from 0.75 at the bottom to 0.25 at the top.
        q.uv = texture->topRowFirst() ? UiRect{uv.x, 1 - uv.y, uv.width, -uv.height} : uv;
        if (sprite->radius >= 0) q.shape = {sprite->radius * unitPixels, 0, 0, 0};
    } else if (sprite && sprite->kind == UiSprite::Kind::Shape) {
        const float soft = sprite->softness * unitPixels;
        q.shape = {sprite->radius * unitPixels, sprite->border * unitPixels, 0, soft};
        q.growPixels = soft * 0.5f + kEdgePixels;
    }
    EmitQuad(list, ctx, texture, q);
}

UiRect Image::PictureRect(const UiRect& rect) const {
    const glm::vec2 texels = sprite->texelSize();
    if (!preserveAspect || texels.x <= 0 || texels.y <= 0) return rect;
    const float aspect = std::abs(texels.x / texels.y);
    glm::vec2 size = rect.size();
    // A square picture in a 200 x 100 rect becomes 100 x 100, centred.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const glm::vec2 lo = rect.center() - size * 0.5f;
    return {lo.x, lo.y, size.x, size.y};
}

}  // namespace qv
