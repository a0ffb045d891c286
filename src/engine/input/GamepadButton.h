#pragma once

#include <cstdint>

namespace qv {

// Game-pad buttons by position, as SDL's game-controller database names them:
// South is A on an Xbox pad and the cross on a PlayStation pad.
enum class GamepadButton : uint8_t {
    South, East, West, North,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
// Pads are numbered in the order they were plugged in; pad 0 plays for player 1, pad 1 for player 2.
constexpr int kMaxGamepads = 4;

}  // namespace qv
