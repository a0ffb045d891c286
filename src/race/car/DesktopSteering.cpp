/*
 * Turns a held arrow key or the first pad's stick into a virtual drag repeated each frame, then
 * releases it once when the input stops or the component is disabled.
 */
#include "race/car/DesktopSteering.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "race/car/FixedTouchField.h"

namespace qv {

void DesktopSteering::Update() {
    if (!touchField) return;
    float direction = 0;
    if (Input::GetKey(KeyCode::LeftArrow)) direction -= 1;
    if (Input::GetKey(KeyCode::RightArrow)) direction += 1;
    const float stick = Input::padStick(0).x;
    // Both arrows held cancel to 0, which lets the stick decide.
    if (direction == 0 && (stick > stickDeadZone || stick < -stickDeadZone)) direction = stick > 0 ? 1.0f : -1.0f;
    if (direction != 0) {
        touchField->VirtualDrag(direction * dragPixelsPerFrame);
        steering_ = true;
    } else if (steering_) {
        touchField->VirtualRelease();
        steering_ = false;
    }
}

void DesktopSteering::OnDisable() {
    if (steering_ && touchField) touchField->VirtualRelease();
    steering_ = false;
}

}  // namespace qv
