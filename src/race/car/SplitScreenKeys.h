#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace qv {

class GameTrackUI;

// On a desktop, two players share the keyboard in a split-screen race, each on one side of it
// as with the action buttons: player 1 turns on A and D (or the first pad's stick), player 2 on
// the arrow keys or keypad 4 and 6 (or the second pad's stick). A key held down is a press on that player's turn button and letting go its
// release, so the keys feed the race input exactly as the on-screen buttons do. The action
// buttons come through the named virtual buttons ("Boost", "Boost2" ...).
class SplitScreenKeys : public Behaviour {
public:
    static constexpr float stickDeadZone = 0.35f;

    GameTrackUI* trackUi = nullptr;

    void Update() override;
    void OnDisable() override;

private:
    // -1 left, 1 right, 0 neither, per player.
    static int Direction(int player);
    void Turn(int player, int direction);

    std::array<int, 2> held_{0, 0};
};

}  // namespace qv
