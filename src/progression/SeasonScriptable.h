#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// One season of the career: its number, name, what opens it and its levels' scenes.
struct SeasonProperties {
    int32_t index = 1;                 // 1 for the first season
    std::string title;
    std::string seasonSprite;          // the showcase picture's name
    int32_t unlockCount = 0;           // levels of the previous season that open this one
    std::vector<int32_t> levels;       // the scene build index of each level, in level order
    bool comingSoon = false;
};

// The career's seasons (data/seasons.json), read once at start-up.
class SeasonScriptable {
public:
    std::vector<SeasonProperties> seasons;

    // Reads and checks the file: seasons numbered 1, 2, ... in order, at most `maxSeasons`, each
    // with at least one level. On failure returns nothing and names the file and the field.
    static std::optional<SeasonScriptable> Load(const std::filesystem::path& file, int maxSeasons,
                                                std::string* error);
    // Null until SetCurrent.
    static const SeasonScriptable* current();
    static void SetCurrent(SeasonScriptable seasons);

    // The scene of a level, both counted from 1; nothing when there is no such level.
    std::optional<int32_t> LevelScene(int season, int level) const;
};

}  // namespace qv
