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

std::string Paths::DataDir() {
    if (const char* env = std::getenv("QV_DATA_DIR"); env && *env) return env;
    const fs::path dir = ProgramDir();
    for (const fs::path& candidate : {dir / "data", dir / ".." / "share" / "quorvane" / "data"}) {
        std::error_code ec;
        if (fs::exists(candidate / "config.json", ec)) return candidate.lexically_normal().string();
    }
    return QV_SOURCE_DATA_DIR;
}

std::string Paths::UserDir() {
    char* pref = SDL_GetPrefPath("Orvik", "Quorvane");
    if (!pref) return (fs::temp_directory_path() / "quorvane").string();
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

}  // namespace qv
