#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace qv {

// Pages of one-channel texels holding rendered glyphs, packed in shelves. A new page opens when
// one is full, so the atlas never has to be rebuilt while text is on screen.
class GlyphAtlas {
public:
    struct Slot {
        int page = -1;  // -1: the bitmap does not fit on a page
        int x = 0;
        int y = 0;
    };

    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    // Copies a w x h bitmap (rows `pitch` bytes apart, top row first) into the atlas.
    Slot Add(int width, int height, const uint8_t* rows, int pitch);
    const std::shared_ptr<UiTexture>& Page(int page) const { return pages_[page].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct PageData {
        std::shared_ptr<UiTexture> texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    bool Place(PageData& page, int w, int h, Slot& slot);

    int pageSize_;
    std::vector<PageData> pages_;
};

}  // namespace qv
