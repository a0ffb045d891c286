/*
 * Feeds one key or pad press at a time into an input system and checks which of six named buttons
 * go down in that frame. A table pairs each press with the button it should give. Each row takes
 * the bindings first, then the injected press, then BeginFrame, and the names are read only after
 * that.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "race/car/RaceButtons.h"

namespace qv::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Binding {
    const char* what;
    KeyCode key;
    // A negative pad marks a keyboard row, whose padButton is never read. Pad rows carry
    // KeyCode::None, which is not read either.
    int pad;
    GamepadButton padButton;
    const char* button;
};

// Each key and pad button presses its player's button and nothing else. Spin does nothing to a
// car, so the keys and pad buttons once spent on it press nothing at all.
TEST(RaceButtons, KeysAndPadsOfBothPlayers) {
    const char* names[] = {"Spin", "Boost", "Powerplay", "Spin2", "Boost2", "Powerplay2"};
    const Binding table[] = {
        {"Q", KeyCode::Q, -1, GamepadButton::Count, ""},
        {"Space", KeyCode::Space, -1, GamepadButton::Count, "Boost"},
        {"E", KeyCode::E, -1, GamepadButton::Count, "Powerplay"},
        {"Left Shift", KeyCode::LeftShift, -1, GamepadButton::Count, "Powerplay"},
        {"Right Ctrl", KeyCode::RightControl, -1, GamepadButton::Count, ""},
        {"Keypad 1", KeyCode::Keypad1, -1, GamepadButton::Count, ""},
        {"Return", KeyCode::Return, -1, GamepadButton::Count, "Boost2"},
        {"Keypad 0", KeyCode::Keypad0, -1, GamepadButton::Count, "Boost2"},
        {"Right Shift", KeyCode::RightShift, -1, GamepadButton::Count, "Powerplay2"},
        {"pad 0 West", KeyCode::None, 0, GamepadButton::West, ""},
        {"pad 0 South", KeyCode::None, 0, GamepadButton::South, "Boost"},
        {"pad 0 East", KeyCode::None, 0, GamepadButton::East, "Powerplay"},
        {"pad 1 West", KeyCode::None, 1, GamepadButton::West, ""},
        {"pad 1 South", KeyCode::None, 1, GamepadButton::South, "Boost2"},
        {"pad 1 East", KeyCode::None, 1, GamepadButton::East, "Powerplay2"},
    };
    for (const Binding& b : table) {
        // A new system for each row keeps a key held down by an earlier row out of this one.
        InputSystem input;
        input.bindings() = RaceButtons::Bindings();
        if (b.pad < 0) {
            input.InjectKey(b.key, true);
        } else {
            input.InjectPadButton(b.pad, b.padButton, true);
        }
        input.BeginFrame(kStep);
        for (const char* name : names) {
            // A wrong button going down fails as well as a missing one: Return must give true for
            // Boost2 and false for the other five.
            EXPECT_EQ(input.GetButtonDown(name), std::string(name) == b.button) << b.what << " / " << name;
        }
    }
}

}  // namespace
}  // namespace qv::test
