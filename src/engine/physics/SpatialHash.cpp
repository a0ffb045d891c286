/*
 * Files each box under the grid cells it covers, so that a query looks only at nearby entries. An
 * id is an index into slots_, and removed ids wait in free_ to be used again. The range and large
 * flag in a slot must match where its id is filed, because removal finds the id through them.
 */
#include "engine/physics/SpatialHash.h"

#include <algorithm>

namespace qv {

SpatialHash::SpatialHash(float cellSize) {
    Reset(cellSize);
}

void SpatialHash::Reset(float cellSize) {
    // Keeps the inverse finite for a zero or negative size.
    cellSize_ = std::max(cellSize, 1e-3f);
    inverseCellSize_ = 1.0f / cellSize_;
    cells_.clear();
    // Ids handed out before a reset mean nothing after it.
    slots_.clear();
    free_.clear();
    large_.clear();
}

uint32_t SpatialHash::Insert(glm::vec3 min, glm::vec3 max) {
    uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[id];
    s.used = true;
    s.lo = grid::CellOf(min, inverseCellSize_);
    s.hi = grid::CellOf(max, inverseCellSize_);
    // A box of 8 x 8 x 4 cells (256) is still filed by cell; 8 x 8 x 5 (320) goes to large_.
    s.large = grid::CellCount(s.lo, s.hi) > kMaxCellsPerEntry;
    AddToCells(id);
    return id;
}

void SpatialHash::Remove(uint32_t id) {
    // Ignoring a second removal keeps an id from entering free_ twice and being given to two
    // entries.
    if (id >= slots_.size() || !slots_[id].used) return;
    RemoveFromCells(id);
    slots_[id].used = false;
    free_.push_back(id);
}

void SpatialHash::Move(uint32_t id, glm::vec3 min, glm::vec3 max) {
    if (id >= slots_.size() || !slots_[id].used) return;
    Slot& s = slots_[id];
    const grid::Cell lo = grid::CellOf(min, inverseCellSize_);
    const grid::Cell hi = grid::CellOf(max, inverseCellSize_);
    const bool same = lo.x == s.lo.x && lo.y == s.lo.y && lo.z == s.lo.z && hi.x == s.hi.x && hi.y == s.hi.y &&
                      hi.z == s.hi.z;
    if (same) return;
    // Must run before the slot changes, as it reads the old range.
    RemoveFromCells(id);
    s.lo = lo;
    s.hi = hi;
    s.large = grid::CellCount(lo, hi) > kMaxCellsPerEntry;
    AddToCells(id);
}

void SpatialHash::AddToCells(uint32_t id) {
    const Slot& s = slots_[id];
    if (s.large) {
        large_.push_back(id);
        return;
    }
    for (int32_t x = s.lo.x; x <= s.hi.x; ++x) {
        for (int32_t y = s.lo.y; y <= s.hi.y; ++y) {
            for (int32_t z = s.lo.z; z <= s.hi.z; ++z) cells_[grid::CellKey(x, y, z)].push_back(id);
        }
    }
}

void SpatialHash::RemoveFromCells(uint32_t id) {
    const Slot& s = slots_[id];
    if (s.large) {
        std::erase(large_, id);
        return;
    }
    for (int32_t x = s.lo.x; x <= s.hi.x; ++x) {
        for (int32_t y = s.lo.y; y <= s.hi.y; ++y) {
            for (int32_t z = s.lo.z; z <= s.hi.z; ++z) {
                auto it = cells_.find(grid::CellKey(x, y, z));
                if (it == cells_.end()) continue;
                std::erase(it->second, id);
                // Query compares its own cell count with cells_.size(), so empty cells must not
                // linger.
                if (it->second.empty()) cells_.erase(it);
            }
        }
    }
}

}  // namespace qv
