#pragma once

#include "engine/app/App.h"

namespace qv {

// The game's name, window title and folders, as the engine shows and uses them.
GameIdentity MakeGameIdentity();

// Everything the application needs from the game: its name, scenes, start-up and report.
GameHooks MakeGameHooks();

}  // namespace qv
