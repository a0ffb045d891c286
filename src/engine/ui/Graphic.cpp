/*
 * Turns a graphic's quad, given in the object's units, into four screen-space vertices for the
 * draw list. The shape data goes along in drawable pixels, measured from the shape's centre, and
 * is the same on all corners except for the position.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qv {

RectTransform* Graphic::rectTransform() const {
    return gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
}

void Graphic::EmitQuad(UiDrawList& list, const GraphicContext& ctx, const UiTexture* texture, const GraphicQuad& q) {
    // growPixels is in drawable pixels, so it is divided by the scale; the floor avoids dividing
    // by zero.
    const glm::vec2 grow = q.growPixels / glm::max(ctx.pixelScale, glm::vec2(1e-6f));
    const glm::vec2 lo = q.local.min() - grow, hi = q.local.max() + grow;
    const glm::vec2 uvLo = q.uv.min(), uvHi = q.uv.max();
    const glm::vec2 uvPerUnit = (uvHi - uvLo) / glm::max(q.local.size(), glm::vec2(1e-6f));
    const glm::vec2 centre = q.shapeRect.center();
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    std::array<UiVertex, 4> v;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 c = corners[i];
        v[i].position = glm::vec2(ctx.toScreen * glm::vec3(c, 1));
        // Extrapolates past the rect, so growing adds room without stretching the picture: 2 units
        // left of a 100-unit quad gives u = -0.02.
        v[i].uv = uvLo + (c - q.local.min()) * uvPerUnit;
        v[i].color = q.color;
        v[i].local = (c - centre) * ctx.pixelScale;
        v[i].half = q.shapeRect.size() * 0.5f * ctx.pixelScale;
        v[i].shape = q.shape;
        v[i].fill = q.fill;
    }
    list.AddQuad(texture, v);
}

}  // namespace qv
