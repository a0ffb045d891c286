#pragma once

#include "engine/input/ButtonBindings.h"

namespace qv {

// The race's named action buttons, "Spin", "Boost" and "Powerplay" for player 1 and the same
// ending in 2 for player 2, with the keys and pad buttons behind them. RacingControls polls
// them by name; the engine is handed the table at start-up.
class RaceButtons {
public:
    static ButtonBindings Bindings();
};

}  // namespace qv
