/*
 * Shows one level's state and starts its race on a click. The level list sets the number and
 * state; a click records the choice, looks up the scene in the season data and hands it to the
 * loading panel. Completed cards are not locked, so their races can be played again.
 */
#include "progression/LevelCard.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "progression/CareerLevelsManager.h"
#include "progression/LoadingManager.h"
#include "progression/SeasonScriptable.h"
#include "state/SaveState.h"

namespace qv {

void LevelCard::SetIndex(int32_t i) {
    index = i;
    if (levelText) levelText->text = std::to_string(i);
}

void LevelCard::Lock() { SetState(true, lockedColor, "LOCKED"); }

void LevelCard::Completed() { SetState(false, completedColor, "COMPLETED"); }

void LevelCard::UnLock() { SetState(false, unlockedColor, "WIN THE RACE - 1st"); }

void LevelCard::OnClickLevel() {
    if (locked) return;
    SaveState* save = menu::Record();
    if (!save) return;
    save->showUIGo = UIManager::careerLevelsScreen;
    save->careerLevelSelected = index;
    // Stored before the lookup, so the choice is kept even when no scene is found.
    menu::StoreRecord();
    menu::PlayClick();
    const SeasonScriptable* data = levels ? levels->seasonScriptable() : nullptr;
    const int season = menu::Record()->careerSeasonSelected;
    // Empty when the season or level is out of range, so past the check below both data and the
    // season - 1 subscript are valid.
    const std::optional<int32_t> scene = data ? data->LevelScene(season, index) : std::nullopt;
    if (!scene) {
        Log::Warning("career: season " + std::to_string(season) + " has no level " + std::to_string(index) +
                     "; nothing to load");
        return;
    }
    if (LoadingManager::instance) {
        LoadingManager::instance->LoadLevel(*scene, data->seasons[static_cast<size_t>(season - 1)].title);
    }
}

void LevelCard::SetState(bool isLocked, int color, const char* info) {
    locked = isLocked;
    if (levelImage) levelImage->color = lockColors[static_cast<size_t>(color)];
    if (infoText) infoText->text = info;
}

}  // namespace qv
