#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/GridCells.h"

namespace qv {

// A grid rebuilt every step for the moving colliders: finds each pair of boxes that overlap
// exactly once, in time proportional to the number of boxes. A handful of boxes are simply
// tested pair by pair, which is cheaper than filling the grid for them.
class PairGrid {
public:
    static constexpr uint64_t kMaxCellsPerItem = 64;
    static constexpr size_t kMaxItemsWithoutGrid = 24;

    void Clear(float cellSize);
    void Add(uint32_t id, glm::vec3 min, glm::vec3 max);
    size_t size() const { return items_.size(); }

    // Calls f(idA, idB) once for every pair whose boxes overlap.
    template <class F>
    void ForEachPair(F&& f) {
        if (items_.size() <= kMaxItemsWithoutGrid) {
            for (size_t a = 0; a < items_.size(); ++a) {
                for (size_t b = a + 1; b < items_.size(); ++b) {
                    if (BoxesOverlap(items_[a], items_[b])) f(items_[a].id, items_[b].id);
                }
            }
            return;
        }
        Prepare();
        for (size_t begin = 0; begin < entries_.size();) {
            size_t end = begin + 1;
            while (end < entries_.size() && entries_[end].key == entries_[begin].key) ++end;
            for (size_t a = begin; a < end; ++a) {
                for (size_t b = a + 1; b < end; ++b) {
                    if (OwnsPair(entries_[begin].key, entries_[a].item, entries_[b].item)) {
                        f(items_[entries_[a].item].id, items_[entries_[b].item].id);
                    }
                }
            }
            begin = end;
        }
        // Items too big for the grid meet everything directly.
        for (uint32_t big : large_) {
            for (uint32_t other = 0; other < items_.size(); ++other) {
                if (other == big || (items_[other].large && other < big)) continue;
                if (BoxesOverlap(items_[big], items_[other])) f(items_[big].id, items_[other].id);
            }
        }
    }

private:
    struct Item {
        glm::vec3 min, max;
        uint32_t id;
        bool large;
    };
    struct Entry {
        uint64_t key;
        uint32_t item;
    };

    static bool BoxesOverlap(const Item& a, const Item& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
               a.min.z <= b.max.z && b.min.z <= a.max.z;
    }
    // Two boxes share several cells; only the cell holding the corner of their overlap reports them.
    bool OwnsPair(uint64_t cellKey, uint32_t a, uint32_t b) const;
    // Puts the boxes into their cells and sorts the cells.
    void Prepare();

    float inverseCellSize_ = 1.0f / 16.0f;
    std::vector<Item> items_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> large_;
};

}  // namespace qv
