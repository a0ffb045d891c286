#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerPressHandler.h"

namespace qv {

// The steering area of the race screen: how far the pressing pointer moved since last frame.
// It takes the presses of the graphic it sits on.
class FixedTouchField : public Behaviour, public PointerPressHandler {
public:
    glm::vec2 TouchDist{0, 0};
    glm::vec2 PointerOld{0, 0};
    bool Pressed = false;

    // Keys, game pads and the autopilot steer by dragging a pointer of their own: it presses the
    // field if nothing else does, and moves sideways by that many pixels before the next frame.
    static constexpr int virtualPointerId = -2;

    void OnPointerDown(int pointerId, glm::vec2 screenPosition);
    void OnPointerUp();
    void Update() override;
    void VirtualDrag(float dxPixels);
    void VirtualRelease();

    void OnPointerDown(const PointerEventData& e) override { OnPointerDown(e.pointerId, e.position); }
    void OnPointerUp(const PointerEventData& e) override { OnPointerUp(); }

protected:
    int PointerId = 0;

private:
    glm::vec2 virtualPosition_{0, 0};
};

}  // namespace qv
