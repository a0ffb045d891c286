#pragma once

#include "engine/app/App.h"

namespace qv {

// Everything the application needs from the game: its scenes, start-up and report.
GameHooks MakeGameHooks();

}  // namespace qv
