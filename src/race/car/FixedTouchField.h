#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

// The steering area of the race screen: how far the pressing pointer moved since last frame.
class FixedTouchField : public Behaviour {
public:
    glm::vec2 TouchDist{0, 0};
    glm::vec2 PointerOld{0, 0};
    bool Pressed = false;

    void OnPointerDown(int pointerId, glm::vec2 screenPosition);
    void OnPointerUp();
    void Update() override;

protected:
    int PointerId = 0;
};

}  // namespace qv
