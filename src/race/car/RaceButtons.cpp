#include "race/car/RaceButtons.h"

namespace qv {

// Player 1 sits on the left of the keyboard and uses the first pad; player 2 sits on the right
// (the keys around Enter and the numeric pad) and uses the second pad.
//
//   button       keys                       pad
//   Spin         none                       none
//   Boost        Space, W                   pad 0 South (A / cross), right shoulder
//   Powerplay    E, Left Shift              pad 0 East  (B / circle), left shoulder
//   Spin2        none                       none
//   Boost2       Return, Keypad 0           pad 1 South, right shoulder
//   Powerplay2   Right Shift, Keypad Enter  pad 1 East,  left shoulder
//
// The arrow keys are left free: on a desktop they tilt the pretend accelerometer.
// Spin has no effect on a car, so no key or pad button is spent on it; the two names stay in
// the table so that code and tests can still press them.
ButtonBindings RaceButtons::Bindings() {
    using K = KeyCode;
    using G = GamepadButton;
    ButtonBindings b;
    b.Set({"Spin", {}, {}});
    b.Set({"Boost", {K::Space, K::W}, {{0, G::South}, {0, G::RightShoulder}}});
    b.Set({"Powerplay", {K::E, K::LeftShift}, {{0, G::East}, {0, G::LeftShoulder}}});
    b.Set({"Spin2", {}, {}});
    b.Set({"Boost2", {K::Return, K::Keypad0}, {{1, G::South}, {1, G::RightShoulder}}});
    b.Set({"Powerplay2", {K::RightShift, K::KeypadEnter}, {{1, G::East}, {1, G::LeftShoulder}}});
    return b;
}

}  // namespace qv
