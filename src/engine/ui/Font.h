#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/ui/GlyphAtlas.h"

struct FT_FaceRec_;

namespace qv {

struct Glyph {
    int page = -1;          // atlas page; -1 for glyphs with no ink (a space)
    glm::vec2 uvMin{0};     // GL texture coordinates of the top-left and bottom-right texels
    glm::vec2 uvMax{0};
    glm::vec2 size{0};      // pixels
    glm::vec2 bearing{0};   // from the pen to the bitmap's left edge and up to its top edge
    float advance = 0;
};

// The blank room of a glyph's cell left of its ink and right of it, pixels; both 0 for a glyph
// without ink (a space).
struct SideBearings {
    float left = 0;
    float right = 0;
};

struct FontMetrics {
    float ascender = 0;   // pixels above the baseline
    float descender = 0;  // below it, negative
    float lineHeight = 0;
};

// One font face through FreeType, rendered at whole pixel sizes into a glyph atlas on demand.
// Measuring (Advance, Kerning, Bearings) does not touch the atlas.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // DejaVu Sans or DejaVu Sans Bold, opened once; null (logged once) when the file is missing.
    static Font* Default(bool bold);
    static std::unique_ptr<Font> Open(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FontMetrics Metrics(int pixelSize);
    float Advance(char32_t c, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    SideBearings Bearings(char32_t c, int pixelSize);
    const Glyph& GetGlyph(char32_t c, int pixelSize);
    const std::shared_ptr<UiTexture>& Page(int page) const { return atlas_.Page(page); }
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    struct SizeCache {
        FontMetrics metrics;
        std::unordered_map<char32_t, float> advances;
        std::unordered_map<char32_t, SideBearings> bearings;
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    explicit Font(FT_FaceRec_* face);
    SizeCache& Size(int pixelSize);
    Glyph Render(char32_t c);

    FT_FaceRec_* face_;
    bool hasKerning_;
    int currentSize_ = 0;
    std::map<int, SizeCache> sizes_;
    GlyphAtlas atlas_;
};

}  // namespace qv
