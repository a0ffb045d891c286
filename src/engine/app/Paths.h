#pragma once

#include <string>

#include "engine/app/GameIdentity.h"

namespace qv {

// Where the game's files are.
class Paths {
public:
    // The authored data (data/): the folder named by the game's data variable when set, else
    // beside the program, else the installed share folder, else the source tree the program
    // was built from.
    static std::string DataDir(const GameIdentity& game);
    // The player's own folder for preferences: the platform's per-user folder, made if missing.
    static std::string UserDir(const GameIdentity& game);
};

}  // namespace qv
