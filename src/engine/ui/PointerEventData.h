#pragma once

#include <glm/vec2.hpp>

namespace qv {

// What a widget hears about a pointer. Positions are drawable pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, 0, 1, ... the touches' finger ids
    glm::vec2 position{0};
    glm::vec2 delta{0};  // since the last event of this pointer
    glm::vec2 pressPosition{0};
};

}  // namespace qv
