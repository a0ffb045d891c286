/*
 * Measures the pressing pointer's movement per frame: Update subtracts the previous position from
 * the current one, then stores the current one for the next frame. The virtual pointer takes the
 * same path, with its position kept here and moved by VirtualDrag.
 */
#include "race/car/FixedTouchField.h"

#include "engine/input/Input.h"

namespace qv {

void FixedTouchField::OnPointerDown(int pointerId, glm::vec2 screenPosition) {
    Pressed = true;
    PointerId = pointerId;
    PointerOld = screenPosition;
}

void FixedTouchField::OnPointerUp() { Pressed = false; }

void FixedTouchField::VirtualDrag(float dx) {
    if (!Pressed) {
        // Starting from PointerOld makes the first difference just dx: from x = 100 with dx = 6,
        // TouchDist.x becomes 6.
        virtualPosition_ = PointerOld;
        OnPointerDown(virtualPointerId, virtualPosition_);
    }
    // While a real pointer holds the field, the virtual drag is dropped.
    if (PointerId == virtualPointerId) virtualPosition_.x += dx;
}

void FixedTouchField::VirtualRelease() {
    if (Pressed && PointerId == virtualPointerId) OnPointerUp();
}

// The pressing finger, when the touch list has it at that index; otherwise the mouse.
void FixedTouchField::Update() {
    if (!Pressed) {
        TouchDist = {0, 0};
        return;
    }
    const bool isTouch = PointerId >= 0 && PointerId < Input::touchCount();
    const glm::vec2 p = PointerId == virtualPointerId ? virtualPosition_
                        : isTouch                     ? Input::GetTouch(PointerId).position
                                                      : Input::mousePosition();
    TouchDist = p - PointerOld;
    PointerOld = p;
}

}  // namespace qv
