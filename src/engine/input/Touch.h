#pragma once

#include <glm/vec2.hpp>

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are drawable pixels with the origin
// at the bottom-left corner and y up, the same space as the UI's screen rects.
struct Touch {
    int fingerId = -1;  // small and stable while the finger is down; freed when it lifts
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace qv
