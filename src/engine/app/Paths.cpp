/*
 * Finds the authored data and the player's folder by trying places in turn, each with a fallback
 * when the preferred place is unavailable.
 */
#include "engine/app/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// /proc/self/exe is Linux's link to the running program; where it cannot be read, the current
// folder stands in.
fs::path ProgramDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

}  // namespace

std::string Paths::DataDir(const GameIdentity& game) {
    if (!game.dataVariable.empty()) {
        if (const char* env = std::getenv(game.dataVariable.c_str()); env && *env) return env;
    }
    const fs::path dir = ProgramDir();
    // A folder counts only if it holds config.json. A program in /opt/x/bin called "game" tries
    // /opt/x/bin/data, then /opt/x/share/game/data.
    for (const fs::path& candidate : {dir / "data", dir / ".." / "share" / game.program / "data"}) {
        std::error_code ec;
        if (fs::exists(candidate / "config.json", ec)) return candidate.lexically_normal().string();
    }
    return QV_SOURCE_DATA_DIR;
}

std::string Paths::UserDir(const GameIdentity& game) {
    const fs::path fallback = fs::temp_directory_path() / game.program;
    std::string problem;
    const SdlCalls* sdl = SdlLibrary::Load(&problem);
    if (!sdl) {
        Log::Warning("the user's folder is unknown without SDL (" + problem + "); using " + fallback.string() + ".");
        return fallback.string();
    }
    char* pref = sdl->GetPrefPath(game.organisation.c_str(), game.title.c_str());
    if (!pref) return fallback.string();
    std::string dir = pref;
    // SDL allocated the text, so it is copied first and released with SDL's own free.
    sdl->free(pref);
    return dir;
}

}  // namespace qv
