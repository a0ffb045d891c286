#include "engine/app/Paths.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

namespace qv {

namespace fs = std::filesystem;

namespace {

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
    for (const fs::path& candidate : {dir / "data", dir / ".." / "share" / game.program / "data"}) {
        std::error_code ec;
        if (fs::exists(candidate / "config.json", ec)) return candidate.lexically_normal().string();
    }
    return QV_SOURCE_DATA_DIR;
}

std::string Paths::UserDir(const GameIdentity& game) {
    char* pref = SDL_GetPrefPath(game.organisation.c_str(), game.title.c_str());
    if (!pref) return (fs::temp_directory_path() / game.program).string();
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

}  // namespace qv
