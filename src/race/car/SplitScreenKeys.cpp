/*
 * Polls one direction per player each frame and compares it with the one in held_, so only a
 * change reaches the track UI. Turn both updates held_ and makes the matching call, and OnDisable
 * goes through it to release turns still held.
 */
#include "race/car/SplitScreenKeys.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "race/car/GameTrackUI.h"

namespace qv {

int SplitScreenKeys::Direction(int player) {
    const bool first = player == 0;
    const bool left = first ? Input::GetKey(KeyCode::A) : Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::Keypad4);
    const bool right = first ? Input::GetKey(KeyCode::D) : Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::Keypad6);
    if (left != right) return left ? -1 : 1;
    // Both keys down cancel out and keep the stick from being read; with neither down, the stick
    // decides.
    if (left) return 0;
    const float stick = Input::padStick(player).x;
    if (stick > stickDeadZone) return 1;
    if (stick < -stickDeadZone) return -1;
    return 0;
}

void SplitScreenKeys::Update() {
    if (!trackUi) return;
    for (int player = 0; player < 2; ++player) {
        const int direction = Direction(player);
        // Going straight from left to right sends a second down with no up between, which works
        // because RacingControls overwrites the steering vector.
        if (direction != held_[static_cast<size_t>(player)]) Turn(player, direction);
    }
}

void SplitScreenKeys::OnDisable() {
    if (!trackUi) return;
    for (int player = 0; player < 2; ++player) {
        if (held_[static_cast<size_t>(player)] != 0) Turn(player, 0);
    }
}

void SplitScreenKeys::Turn(int player, int direction) {
    held_[static_cast<size_t>(player)] = direction;
    if (player == 0) {
        if (direction == 0) {
            trackUi->OnTouchTurnUp();
        } else {
            trackUi->OnTouchTurnDown(direction < 0);
        }
    } else if (direction == 0) {
        trackUi->OnTouchTurnUp2();
    } else {
        trackUi->OnTouchTurnDown2(direction < 0);
    }
}

}  // namespace qv
