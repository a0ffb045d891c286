#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/GridCells.h"

namespace qv {

// A persistent uniform grid of boxes, updated one entry at a time, for colliders that rarely
// move. Entries covering very many cells are kept apart and offered to every query.
class SpatialHash {
public:
    static constexpr uint64_t kMaxCellsPerEntry = 256;

    explicit SpatialHash(float cellSize = 16);

    float cellSize() const { return cellSize_; }
    // Empties the grid and sets its cell size.
    void Reset(float cellSize);
    // Returns the entry's id, which stays the same until it is removed.
    uint32_t Insert(glm::vec3 min, glm::vec3 max);
    void Remove(uint32_t id);
    void Move(uint32_t id, glm::vec3 min, glm::vec3 max);
    size_t size() const { return slots_.size() - free_.size(); }

    // Calls f(id) for every entry sharing a cell with the box; an id may come more than once.
    template <class F>
    void Query(glm::vec3 min, glm::vec3 max, F&& f) const {
        for (uint32_t id : large_) f(id);
        const grid::Cell lo = grid::CellOf(min, inverseCellSize_);
        const grid::Cell hi = grid::CellOf(max, inverseCellSize_);
        if (grid::CellCount(lo, hi) > cells_.size()) {
            QueryAllEntries(lo, hi, f);
            return;
        }
        for (int32_t x = lo.x; x <= hi.x; ++x) {
            for (int32_t y = lo.y; y <= hi.y; ++y) {
                for (int32_t z = lo.z; z <= hi.z; ++z) {
                    auto it = cells_.find(grid::CellKey(x, y, z));
                    if (it == cells_.end()) continue;
                    for (uint32_t id : it->second) f(id);
                }
            }
        }
    }

private:
    struct Slot {
        grid::Cell lo{}, hi{};
        bool used = false;
        bool large = false;
    };

    // A query wider than the grid itself: walking the entries is cheaper than walking cells.
    template <class F>
    void QueryAllEntries(grid::Cell lo, grid::Cell hi, F&& f) const {
        for (uint32_t id = 0; id < slots_.size(); ++id) {
            const Slot& s = slots_[id];
            if (!s.used || s.large) continue;
            if (s.lo.x <= hi.x && lo.x <= s.hi.x && s.lo.y <= hi.y && lo.y <= s.hi.y && s.lo.z <= hi.z &&
                lo.z <= s.hi.z) {
                f(id);
            }
        }
    }

    void AddToCells(uint32_t id);
    void RemoveFromCells(uint32_t id);

    float cellSize_;
    float inverseCellSize_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> large_;
};

}  // namespace qv
