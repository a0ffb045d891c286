/*
 * Opens font faces through a FreeType loaded at run time, and caches what it measures and draws
 * for each pixel size. Every query that depends on size goes through Size first, because a face
 * holds one current size that later loads use. Measuring loads a glyph without drawing it;
 * GetGlyph also renders it and places its bitmap in the atlas.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/platform/RuntimeLibrary.h"

namespace qv {

namespace {

constexpr int kLoadFlags = FT_LOAD_TARGET_LIGHT;  // vertical hinting only: even, soft text

// The calls of FreeType the fonts make. FreeType (with the image libraries under it) is loaded
// when the first font opens: a run that shows and measures no text never loads it.
#define QV_FT_CALLS(X)                                                                           \
    X(FT_Init_FreeType) X(FT_New_Face) X(FT_Done_Face) X(FT_Set_Pixel_Sizes) X(FT_Load_Char) \
    X(FT_Get_Kerning) X(FT_Get_Char_Index)

struct FtCalls {
    QV_FT_CALLS(QV_CALL_MEMBER)
};

bool TakeFtCalls(void* library, FtCalls& calls) { return QV_FT_CALLS(QV_CALL_TAKE) true; }

// Set once, before the first font opens; every font is made after that.
const FtCalls* freetype = nullptr;

// The start-up runs once and its result is kept, even a null one, so after a failure later fonts
// fail without another try.
FT_Library Library() {
    static FT_Library library = [] {
        static RuntimeLibrary<FtCalls> loaded("libfreetype.so.6", TakeFtCalls);
        std::string problem;
        freetype = loaded.Load(&problem);
        FT_Library lib = nullptr;
        if (!freetype) {
            Log::Error("ui: FreeType cannot be loaded (" + problem + "); no text is shown");
        } else if (freetype->FT_Init_FreeType(&lib) != 0) {
            Log::Error("ui: FreeType could not start");
            lib = nullptr;
        }
        return lib;
    }();
    return library;
}

// FreeType measures in 64ths of a pixel, so 96 becomes 1.5.
float FromSubpixels(FT_Pos v) { return static_cast<float>(v) / 64.0f; }

}  // namespace

Font* Font::Default(bool bold) {
    // Opened at first use and kept for the whole run, like the fonts of a game's assets.
    static std::unique_ptr<Font> regular = Open(kRegularPath);
    // The first call opens both weights, whichever was asked for. One that fails to open stays
    // null for the rest of the run, so callers must allow for null.
    static std::unique_ptr<Font> heavy = Open(kBoldPath);
    return bold ? heavy.get() : regular.get();
}

std::unique_ptr<Font> Font::Open(const std::string& path) {
    FT_Library lib = Library();
    FT_Face face = nullptr;
    // The library is tested first because freetype itself is null when loading failed.
    if (!lib || freetype->FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log::Error("ui: cannot open font " + path);
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(face));
}

Font::Font(FT_FaceRec_* face) : face_(face), hasKerning_(FT_HAS_KERNING(face)) {}

// A Font is made only after FT_New_Face succeeded, so freetype is set here.
Font::~Font() { freetype->FT_Done_Face(face_); }

// Makes the face ready at this size and returns the size's cache. Sizes below 1 count as 1, and
// the face is changed only when the size differs from the last one used.
Font::SizeCache& Font::Size(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (currentSize_ != pixelSize) {
        // A width of 0 tells FreeType to use the same value as the height.
        freetype->FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
        currentSize_ = pixelSize;
    }
    auto [it, added] = sizes_.try_emplace(pixelSize);
    if (added) {
        const FT_Size_Metrics& m = face_->size->metrics;
        it->second.metrics = {FromSubpixels(m.ascender), FromSubpixels(m.descender), FromSubpixels(m.height)};
    }
    return it->second;
}

FontMetrics Font::Metrics(int pixelSize) { return Size(pixelSize).metrics; }

// Looks first among the rendered glyphs, then among the advances already measured, and only then
// loads the character. It is not rendered, so measuring text takes no room in the atlas.
float Font::Advance(char32_t c, int pixelSize) {
    SizeCache& s = Size(pixelSize);
    if (auto g = s.glyphs.find(c); g != s.glyphs.end()) return g->second.advance;
    if (auto a = s.advances.find(c); a != s.advances.end()) return a->second;
    float advance = 0;
    if (freetype->FT_Load_Char(face_, c, kLoadFlags) == 0) advance = FromSubpixels(face_->glyph->advance.x);
    // A character that fails to load is stored with advance 0, so it is not tried again.
    s.advances[c] = advance;
    return advance;
}

SideBearings Font::Bearings(char32_t c, int pixelSize) {
    SizeCache& s = Size(pixelSize);
    if (auto b = s.bearings.find(c); b != s.bearings.end()) return b->second;
    SideBearings sides;
    // A glyph without width, such as a space, keeps the default bearings.
    if (freetype->FT_Load_Char(face_, c, kLoadFlags) == 0 && face_->glyph->metrics.width > 0) {
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        sides.left = FromSubpixels(m.horiBearingX);
        // What remains of the advance after the left bearing and the ink: 640 - 64 - 512 leaves
        // 64, or one pixel.
        sides.right = FromSubpixels(face_->glyph->advance.x - m.horiBearingX - m.width);
    }
    s.bearings[c] = sides;
    return sides;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!hasKerning_) return 0;
    // Called for its effect on the face: the kerning FreeType returns is scaled to the current
    // size.
    Size(pixelSize);
    FT_Vector delta{};
    const FT_UInt first = freetype->FT_Get_Char_Index(face_, left);
    const FT_UInt second = freetype->FT_Get_Char_Index(face_, right);
    freetype->FT_Get_Kerning(face_, first, second, FT_KERNING_DEFAULT, &delta);
    return FromSubpixels(delta.x);
}

const Glyph& Font::GetGlyph(char32_t c, int pixelSize) {
    SizeCache& s = Size(pixelSize);
    auto it = s.glyphs.find(c);
    // Rendered once per size and character; an empty result is stored as well.
    if (it == s.glyphs.end()) it = s.glyphs.emplace(c, Render(c)).first;
    return it->second;
}

// Draws at the size the face has now, so Size must come first, as in GetGlyph. A failed load
// returns a default glyph; one without a usable bitmap or atlas place still carries its advance,
// so the text after it keeps its position.
Glyph Font::Render(char32_t c) {
    Glyph g;
    if (freetype->FT_Load_Char(face_, c, kLoadFlags | FT_LOAD_RENDER) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    g.advance = FromSubpixels(slot->advance.x);
    if (bmp.width == 0 || bmp.rows == 0 || bmp.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    const GlyphAtlas::Slot place = atlas_.Add(static_cast<int>(bmp.width), static_cast<int>(bmp.rows), bmp.buffer, bmp.pitch);
    if (place.page < 0) return g;
    const float page = static_cast<float>(atlas_.pageSize());
    g.page = place.page;
    g.size = glm::vec2(bmp.width, bmp.rows);
    // Offsets from the pen position on the baseline: rightwards to the bitmap's left edge and
    // upwards to its top row.
    g.bearing = glm::vec2(slot->bitmap_left, slot->bitmap_top);
    // Texture coordinates are shares of the page: a glyph 32 wide at x 128 on a 512 page runs from
    // 0.25 to 0.3125.
    g.uvMin = glm::vec2(place.x, place.y) / page;
    g.uvMax = (glm::vec2(place.x, place.y) + g.size) / page;
    return g;
}

}  // namespace qv
