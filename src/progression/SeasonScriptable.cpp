/*
 * Reads the career seasons from a JSON file, checks them and holds the list the game uses. Loading
 * is all or nothing: the first failure stops the reading and its message is handed back in place
 * of a list. Load does not install its result; that takes a separate SetCurrent. Season and level
 * numbers count from 1, while the vectors behind them count from 0.
 */
#include "progression/SeasonScriptable.h"

#include <limits>

#include "garage/JsonFields.h"

namespace qv {

namespace {

constexpr int maxSceneIndex = 10000;

std::optional<SeasonScriptable>& Current() {
    static std::optional<SeasonScriptable> seasons;
    return seasons;
}

std::optional<SeasonProperties> ReadSeason(JsonFields& fields, const nlohmann::json& entry, const std::string& path,
                                           int number) {
    SeasonProperties season;
    // The number is both lower and upper bound, so the seasons must stand in the file in order,
    // numbered 1, 2, 3 without gaps or repeats.
    season.index = fields.Integer(entry, "index", path, number, number);
    season.title = fields.Text(entry, "title", path);
    season.unlockCount = fields.Integer(entry, "unlockCount", path, 0, std::numeric_limits<int>::max());
    season.comingSoon = fields.Flag(entry, "comingSoon", path);
    if (entry.contains("seasonSprite")) season.seasonSprite = fields.Text(entry, "seasonSprite", path);
    const nlohmann::json* levels = fields.Array(entry, "levels", path, 1);
    if (!levels) return std::nullopt;
    const std::string levelsPath = JsonFields::Join(path, "levels");
    for (size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& level = (*levels)[i];
        // Compared as 64-bit, so a large number is rejected before it is narrowed to 32 bits
        // below.
        if (!level.is_number_integer() || level.get<int64_t>() < 0 || level.get<int64_t>() > maxSceneIndex) {
            fields.Fail(JsonFields::Index(levelsPath, i), "is not a scene index");
            return std::nullopt;
        }
        season.levels.push_back(level.get<int32_t>());
    }
    // Catches failures in the fields read above, which do not return at once.
    if (!fields.ok()) return std::nullopt;
    return season;
}

}  // namespace

std::optional<SeasonScriptable> SeasonScriptable::Load(const std::filesystem::path& file, int maxSeasons,
                                                       std::string* error) {
    JsonFields fields(file);
    std::optional<nlohmann::json> doc = fields.ReadFile();
    const nlohmann::json* list = doc ? fields.Array(*doc, "seasons", "", 1) : nullptr;
    SeasonScriptable result;
    if (list && list->size() > static_cast<size_t>(maxSeasons)) {
        fields.Fail("seasons", "has more than " + std::to_string(maxSeasons) + " seasons");
    }
    // Ends at the first failed season, so the error reported is not followed by later ones.
    for (size_t i = 0; list && fields.ok() && i < list->size(); ++i) {
        std::optional<SeasonProperties> season =
            ReadSeason(fields, (*list)[i], JsonFields::Index("seasons", i), static_cast<int>(i) + 1);
        if (season) result.seasons.push_back(std::move(*season));
    }
    if (!fields.ok()) {
        if (error) *error = fields.error();
        return std::nullopt;
    }
    return result;
}

// Null until SetCurrent has been called. A later SetCurrent replaces the list in place, so
// references to its seasons should not be kept.
const SeasonScriptable* SeasonScriptable::current() { return Current() ? &*Current() : nullptr; }

void SeasonScriptable::SetCurrent(SeasonScriptable seasons) { Current() = std::move(seasons); }

// Season 2, level 3 reads seasons[1].levels[2]. Zero, negative or too large numbers give an empty
// result, so callers can pass values straight from the record.
std::optional<int32_t> SeasonScriptable::LevelScene(int season, int level) const {
    if (season < 1 || season > static_cast<int>(seasons.size())) return std::nullopt;
    const std::vector<int32_t>& levels = seasons[static_cast<size_t>(season - 1)].levels;
    if (level < 1 || level > static_cast<int>(levels.size())) return std::nullopt;
    return levels[static_cast<size_t>(level - 1)];
}

}  // namespace qv
