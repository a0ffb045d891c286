#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace qv {

class Font;

// A label in DejaVu Sans (or Bold), UTF-8, laid out in the object's rect. Sizes and offsets are
// canvas units, so text scales with the canvas; glyphs are rendered at the pixel size they end up
// at, so they stay sharp.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    // Shrinks (or grows) the size within [minSize, maxSize] to the largest that fits the rect.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    // Drawn under the letters; an outline of width 0 is off.
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 1};
    bool shadow = false;
    glm::vec2 shadowOffset{2, -2};
    glm::vec4 shadowColor{0, 0, 0, 0.5f};

    // The size the last draw used, after best fit (canvas units), and the block it took up.
    float shownFontSize() const { return shownSize_; }
    glm::vec2 shownSize() const { return shownBlock_; }

    void Populate(UiDrawList& list, const GraphicContext& context) override;

private:
    struct LayoutKey {
        std::string text;
        int pixelSize;
        glm::vec2 box;
        TextAnchor alignment;
        bool bold, wrap, bestFit;
        float lineSpacing, minSize, maxSize;
        bool operator==(const LayoutKey&) const = default;
    };

    const TextLayoutResult& LayoutFor(Font& font, const GraphicContext& ctx);
    void EmitPass(UiDrawList& list, Font& font, const GraphicContext& ctx, glm::vec2 offsetPixels, glm::vec4 color);

    LayoutKey key_{};
    TextLayoutResult layout_;
    int pixelSize_ = 0;
    float shownSize_ = 0;
    glm::vec2 shownBlock_{0};
};

}  // namespace qv
