#pragma once

#include <glm/vec2.hpp>

namespace qv {

enum class PointerAction { Down, Move, Up };

// One step of a pointer, in the order it happened within the frame. The mouse's left button is
// pointer -1; each touch is its finger id (0, 1, ...).
struct PointerInput {
    PointerAction action;
    int pointerId;
    glm::vec2 position;  // drawable pixels, origin bottom-left, y up
};

constexpr int kMousePointerId = -1;

}  // namespace qv
