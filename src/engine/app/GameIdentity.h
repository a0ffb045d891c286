#pragma once

#include <string>

namespace qv {

// Who the game is, for everything the engine shows or makes on the game's behalf: the prefix
// of its messages and usage line, the window's title and the folders it looks in. The engine
// has no name of its own; the game hands this over with its hooks.
struct GameIdentity {
    std::string program = "game";  // messages ("<program>: ..."), the usage line, <prefix>/share/<program>/data
    std::string title = "Game";    // the window's title; also the per-user folder's name
    std::string organisation;      // the per-user folder sits under this (the platform's convention)
    std::string dataVariable;      // an environment variable that names the authored data folder
};

}  // namespace qv
