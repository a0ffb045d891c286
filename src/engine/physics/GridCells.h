/*
 * Maps world positions to integer cells and packs a cell into one sortable 64-bit key.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/vec3.hpp>

namespace qv::grid {

// Cell coordinates fit 21 bits each, so a key packs all three; that is millions of cells a side.
constexpr int32_t kCellLimit = (1 << 20) - 1;

struct Cell {
    int32_t x, y, z;
};

// Floor keeps cells equally wide across zero: with 16-unit cells, -1 lands in cell -1, not 0.
// Clamping before the cast puts far positions in the border cell instead of overflowing the
// integer.
inline int32_t CellCoord(float v, float inverseCellSize) {
    const float c = std::floor(v * inverseCellSize);
    return static_cast<int32_t>(std::clamp(c, static_cast<float>(-kCellLimit), static_cast<float>(kCellLimit)));
}

inline Cell CellOf(glm::vec3 p, float inverseCellSize) {
    return {CellCoord(p.x, inverseCellSize), CellCoord(p.y, inverseCellSize), CellCoord(p.z, inverseCellSize)};
}

inline uint64_t CellKey(int32_t x, int32_t y, int32_t z) {
    // The offset maps -1048575..1048575 to 1..2097151, which just fits 21 bits.
    const auto bits = [](int32_t c) { return static_cast<uint64_t>(c + kCellLimit + 1) & 0x1fffff; };
    return (bits(x) << 42) | (bits(y) << 21) | bits(z);
}

inline uint64_t CellCount(Cell lo, Cell hi) {
    return static_cast<uint64_t>(hi.x - lo.x + 1) * static_cast<uint64_t>(hi.y - lo.y + 1) *
           static_cast<uint64_t>(hi.z - lo.z + 1);
}

}  // namespace qv::grid
