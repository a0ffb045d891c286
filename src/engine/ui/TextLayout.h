#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace qv {

class Font;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutSettings {
    int pixelSize = 16;
    glm::vec2 box{0};  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at spaces (or inside a word too long for a line)
    float lineSpacing = 1;
};

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // pixels: x from the box's left edge, the baseline down from its top edge
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0};  // of the laid-out block, pixels
    int lineCount = 0;
    bool overflows = false;  // the block is taller or wider than the box
    bool breaksWord = false; // a word too long for a line was broken inside
};

// Line breaking and alignment of a text in a box, from the font's advances alone.
class TextLayout {
public:
    static TextLayoutResult Build(Font& font, std::u32string_view text, const TextLayoutSettings& settings);
    // The largest pixel size in [minSize, maxSize] whose layout fits the box without breaking a
    // word; failing that, the largest that fits at all (minSize if none does).
    static int BestFit(Font& font, std::u32string_view text, TextLayoutSettings settings, int minSize, int maxSize);
    // Bad bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

private:
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    static std::vector<Line> BreakLines(Font& font, std::u32string_view text, const TextLayoutSettings& s,
                                        bool* brokeWord);
    static int LargestFitting(Font& font, std::u32string_view text, TextLayoutSettings s, int lo, int hi,
                              bool wholeWords);
    static float Width(Font& font, std::u32string_view text, size_t begin, size_t end, int px);
};

}  // namespace qv
