#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace qv {

// The user's folders that phone services write to on a desktop: the game's cache folder (the
// shared picture) and the desktop (screenshots). Tests point them elsewhere.
class UserFolders {
public:
    // The game's folder in $XDG_CACHE_HOME, else in ~/.cache, else in the system's temporary folder.
    static std::filesystem::path Cache();
    // $XDG_DESKTOP_DIR, else ~/Desktop, else the current folder.
    static std::filesystem::path Desktop();

    // The name of the game's own folder in the cache (the program's name; "game" until set).
    static void SetGameFolder(std::string name) { gameFolder_ = std::move(name); }
    static void SetCache(std::optional<std::filesystem::path> folder) { cache_ = std::move(folder); }
    static void SetDesktop(std::optional<std::filesystem::path> folder) { desktop_ = std::move(folder); }

private:
    static inline std::string gameFolder_ = "game";
    static inline std::optional<std::filesystem::path> cache_;
    static inline std::optional<std::filesystem::path> desktop_;
};

}  // namespace qv
