/*
 * Finds the folder anew on each call, one set by the program winning over the environment, and
 * creates nothing on disk.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>

namespace qv {

namespace {

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset; an empty path would leave the cache folder
    // relative, just "game".
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path UserFolders::Cache() {
    if (cache_) return *cache_;
    if (auto xdg = FromEnvironment("XDG_CACHE_HOME")) return *xdg / gameFolder_;
    if (auto home = FromEnvironment("HOME")) return *home / ".cache" / gameFolder_;
    return std::filesystem::temp_directory_path() / gameFolder_;
}

std::filesystem::path UserFolders::Desktop() {
    if (desktop_) return *desktop_;
    // Taken whole: unlike in Cache, no game folder is added.
    if (auto xdg = FromEnvironment("XDG_DESKTOP_DIR")) return *xdg;
    if (auto home = FromEnvironment("HOME")) return *home / "Desktop";
    return std::filesystem::current_path();
}

}  // namespace qv
