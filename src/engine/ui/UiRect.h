/*
 * Plain float rectangle arithmetic: corners, size, centre, a point test and the overlap of two
 * rectangles.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace qv {

// An axis-aligned rectangle: x and y are the lower-left corner (y up).
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the edge shared by two adjoining rects is in
    // both.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The upper corner is held at or above the lower one, so rects that do not meet give an empty
    // rect and never a negative size. With x spans 0..10 and 20..30, lo is 20, min(10, 30) is 10,
    // and hi is raised to 20: width 0.
    UiRect Intersect(const UiRect& o) const {
        const glm::vec2 lo = glm::max(min(), o.min());
        const glm::vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return FromMinMax(lo, hi);
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace qv
