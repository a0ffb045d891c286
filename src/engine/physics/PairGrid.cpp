/*
 * Sorts boxes into grid cells so that only boxes sharing a cell are compared, with very large
 * boxes kept on a list of their own.
 */
#include "engine/physics/PairGrid.h"

#include <algorithm>

#include <glm/common.hpp>

namespace qv {

void PairGrid::Clear(float cellSize) {
    inverseCellSize_ = 1.0f / std::max(cellSize, 1e-3f);
    items_.clear();
    entries_.clear();
    large_.clear();
}

void PairGrid::Add(uint32_t id, glm::vec3 min, glm::vec3 max) { items_.push_back({min, max, id, false}); }

void PairGrid::Prepare() {
    entries_.clear();
    large_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        const auto item = static_cast<uint32_t>(i);
        const grid::Cell lo = grid::CellOf(it.min, inverseCellSize_);
        const grid::Cell hi = grid::CellOf(it.max, inverseCellSize_);
        // A box over 4 x 4 x 4 = 64 cells still goes in the grid; 5 x 4 x 4 = 80 makes it large.
        it.large = grid::CellCount(lo, hi) > kMaxCellsPerItem;
        if (it.large) {
            large_.push_back(item);
            continue;
        }
        for (int32_t x = lo.x; x <= hi.x; ++x) {
            for (int32_t y = lo.y; y <= hi.y; ++y) {
                for (int32_t z = lo.z; z <= hi.z; ++z) entries_.push_back({grid::CellKey(x, y, z), item});
            }
        }
    }
    // Sorting makes each cell one run of entries, which ForEachPair relies on.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.item < b.item;
    });
}

bool PairGrid::OwnsPair(uint64_t cellKey, uint32_t a, uint32_t b) const {
    const Item& ia = items_[a];
    const Item& ib = items_[b];
    if (!BoxesOverlap(ia, ib)) return false;
    // The larger of the two minimums lies in both boxes, so both are entered in its cell. Boxes
    // over cells 0..2 and 1..3 share 1 and 2, but only 1 reports them.
    const grid::Cell corner = grid::CellOf(glm::max(ia.min, ib.min), inverseCellSize_);
    return grid::CellKey(corner.x, corner.y, corner.z) == cellKey;
}

}  // namespace qv
