/*
 * Draws a label as textured glyph quads, in one or more passes over a single cached layout.
 * Populate picks the font, brings the layout up to date, then emits shadow, outline and letters,
 * in that order so the letters end up on top. Layout is done in pixels and converted to object
 * units only when quads are emitted.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace qv {

namespace {

constexpr float kDiagonal = 0.70710678f;
const glm::vec2 kOutlineDirections[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
    {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};

bool Upright(const glm::mat3& m) { return m[0][1] == 0 && m[1][0] == 0; }

}  // namespace

void Text::Populate(UiDrawList& list, const GraphicContext& ctx) {
    if (text.empty() || ctx.alpha <= 0) return;
    Font* font = Font::Default(bold);
    if (!font) return;
    // Must come before the passes, which read layout_ and pixelSize_ rather than taking them as
    // arguments.
    LayoutFor(*font, ctx);
    const float ps = ctx.pixelScale.y;
    glm::vec4 main = drawColor();
    main.a *= ctx.alpha;
    // Shadow and outline fade with the letters.
    auto under = [&](glm::vec4 c) { return glm::vec4(glm::vec3(c), c.a * main.a); };
    if (shadow) EmitPass(list, *font, ctx, shadowOffset * ps, under(shadowColor));
    if (outlineWidth > 0) {
        // The outline is eight shifted copies of the text; the diagonal directions have length 1,
        // so every copy lies equally far out.
        for (glm::vec2 d : kOutlineDirections) EmitPass(list, *font, ctx, d * outlineWidth * ps, under(outlineColor));
    }
    EmitPass(list, *font, ctx, glm::vec2(0), main);
}

const TextLayoutResult& Text::LayoutFor(Font& font, const GraphicContext& ctx) {
    const float ps = std::max(ctx.pixelScale.y, 1e-6f);
    const glm::vec2 box = ctx.rect.size() * ctx.pixelScale;
    // The key holds all the inputs of the layout, so a new one must be added here too or its
    // changes would not show. A fontSize of 36 at a scale of 1.5 gives 54 pixels.
    LayoutKey key{text, std::max(1, static_cast<int>(std::lround(fontSize * ps))), box, alignment, bold, wrap, bestFit,
                  lineSpacing, minSize, maxSize};
    // pixelSize_ is 0 until the first layout, which keeps the default key from matching an empty
    // result.
    if (key == key_ && pixelSize_ > 0) return layout_;
    key_ = key;
    const std::u32string chars = TextLayout::DecodeUtf8(text);
    TextLayoutSettings s{key.pixelSize, box, alignment, wrap, lineSpacing};
    if (bestFit) {
        s.pixelSize = TextLayout::BestFit(font, chars, s, static_cast<int>(std::lround(minSize * ps)),
                                          static_cast<int>(std::lround(maxSize * ps)));
    }
    pixelSize_ = s.pixelSize;
    layout_ = TextLayout::Build(font, chars, s);
    shownSize_ = pixelSize_ / ps;
    shownBlock_ = layout_.size / ctx.pixelScale;
    return layout_;
}

// Glyph positions are worked out in pixels from the rect's top-left corner, snapped to whole
// pixels when the text is not turned, then taken back to the object's units.
void Text::EmitPass(UiDrawList& list, Font& font, const GraphicContext& ctx, glm::vec2 offset, glm::vec4 color) {
    if (color.a <= 0) return;
    const glm::vec2 topLeft(ctx.rect.x, ctx.rect.y + ctx.rect.height);
    const glm::vec2 origin(ctx.toScreen * glm::vec3(topLeft, 1));
    const bool snap = Upright(ctx.toScreen);
    const glm::vec2 ps = glm::max(ctx.pixelScale, glm::vec2(1e-6f));
    for (const PlacedGlyph& pg : layout_.glyphs) {
        const Glyph& g = font.GetGlyph(pg.codepoint, pixelSize_);
        if (g.page < 0) continue;
        // Down from the top edge in pixels, and the same corner on screen.
        glm::vec2 at(pg.pen.x + g.bearing.x + offset.x, pg.pen.y - g.bearing.y - offset.y);
        // Rounds the screen position, not the offset: with origin.x 10.3 and at.x 5.4, 15.7
        // becomes 16 and at.x 5.7. In y the screen runs up while at runs down, hence the
        // subtraction.
        if (snap) at = glm::vec2(std::round(origin.x + at.x) - origin.x, origin.y - std::round(origin.y - at.y));
        GraphicQuad q;
        const glm::vec2 lo = topLeft + glm::vec2(at.x, -(at.y + g.size.y)) / ps;
        q.local = q.shapeRect = UiRect{lo.x, lo.y, g.size.x / ps.x, g.size.y / ps.y};
        // The negated height puts uvMin.y at the quad's top edge and uvMax.y at its bottom.
        q.uv = UiRect{g.uvMin.x, g.uvMax.y, g.uvMax.x - g.uvMin.x, g.uvMin.y - g.uvMax.y};
        q.color = color;
        q.shape = {-1, 0, 1, 0};
        EmitQuad(list, ctx, font.Page(g.page).get(), q);
    }
}

}  // namespace qv
