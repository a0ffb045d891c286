#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class FixedTouchField;

// On a desktop, the left and right arrow keys and a game pad's stick steer a one-player car by
// dragging on the race screen's steering field, so the car's own steering rule stays the one
// of the touch field.
class DesktopSteering : public Behaviour {
public:
    static constexpr float dragPixelsPerFrame = 6.0f;  // any drag of a pixel or more is full input
    static constexpr float stickDeadZone = 0.25f;

    FixedTouchField* touchField = nullptr;

    void Update() override;
    void OnDisable() override;

private:
    bool steering_ = false;
};

}  // namespace qv
