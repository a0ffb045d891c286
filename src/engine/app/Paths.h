#pragma once

#include <string>

namespace qv {

// Where the game's files are.
class Paths {
public:
    // The authored data (data/): $QV_DATA_DIR, else beside the program, else the installed
    // share folder, else the source tree the program was built from.
    static std::string DataDir();
    // The player's own folder for preferences: the platform's per-user folder, made if missing.
    static std::string UserDir();
};

}  // namespace qv
