/*
 * Packs glyph bitmaps into square pages. Add pads the bitmap, asks Place for room on the newest
 * page, opens another page if that fails, then copies the rows in. Earlier pages are not searched
 * again.
 */
#include "engine/ui/GlyphAtlas.h"

#include <cstring>

namespace qv {

namespace {

// A texel of space round every glyph keeps filtering from bleeding in its neighbours.
constexpr int kPadding = 1;

}  // namespace

// A 10 x 12 bitmap reserves a 12 x 14 cell; placed first on a page it gets slot (1, 1), past the
// padding.
GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const uint8_t* rows, int pitch) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    Slot slot;
    if (w > pageSize_ || h > pageSize_) return slot;
    bool placed = !pages_.empty() && Place(pages_.back(), w, h, slot);
    if (!placed) {
        pages_.push_back({UiTexture::Create(pageSize_, pageSize_, UiTextureFormat::R8), {}, 0});
        placed = Place(pages_.back(), w, h, slot);
    }
    if (!placed) return Slot{};
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x += kPadding;
    slot.y += kPadding;
    std::vector<uint8_t>& px = pages_.back().texture->EditPixels();
    for (int r = 0; r < height; ++r) {
        std::memcpy(&px[static_cast<size_t>(slot.y + r) * pageSize_ + slot.x], rows + static_cast<ptrdiff_t>(r) * pitch, width);
    }
    return slot;
}

bool GlyphAtlas::Place(PageData& page, int w, int h, Slot& slot) {
    for (Shelf& s : page.shelves) {
        // First fit: a lower cell may take a taller shelf, since a shelf's height is fixed by the
        // cell that opened it.
        if (h <= s.height && s.x + w <= pageSize_) {
            slot = {0, s.x, s.y};
            s.x += w;
            return true;
        }
    }
    if (page.nextY + h > pageSize_) return false;
    page.shelves.push_back({page.nextY, h, w});
    slot = {0, 0, page.nextY};
    page.nextY += h;
    return true;
}

}  // namespace qv
