/*
 * Turns the record's completed counts into the state of each season card, then stores how far the
 * seasons are open and scrolls to the chosen one. It runs afresh on every showing, so progress
 * made in a race appears on return. The number of seasons handled is the smaller of the cards and
 * the season data.
 */
#include "progression/CareerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "progression/SeasonCard.h"
#include "progression/SeasonScriptable.h"
#include "state/SaveState.h"

namespace qv {

void CareerManager::OnEnable() {
    saveState = menu::Record();
    BuildSeasonCards();
    menu::LogEvent("Seasons Screen");
}

void CareerManager::OnClickBack() {
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowHome();
}

std::string CareerManager::PercentLine(int done, int levelCount) {
    // Rounds to the nearest whole percent: 1 of 3 gives 33, 2 of 3 gives 67. A season without
    // levels gives 0 instead of dividing by zero.
    const double percent = levelCount > 0 ? done * 100.0 / levelCount : 0.0;
    return std::to_string(static_cast<long long>(std::llround(percent))) + "% LEVELS COMPLETED";
}

void CareerManager::BuildSeasonCards() {
    if (!saveState || !seasonScriptable) return;
    const std::vector<int32_t>& completed = saveState->careerLevelsCompleted;
    // A season the record has no entry for counts as 0 levels done.
    auto done = [&completed](size_t s) { return s < completed.size() ? completed[s] : 0; };
    const size_t count = std::min(seasonCards.size(), seasonScriptable->seasons.size());
    for (size_t i = 0; i < count; ++i) {
        const SeasonProperties& season = seasonScriptable->seasons[i];
        SeasonCard& card = *seasonCards[i];
        card.index = season.index;
        if (card.TitleText) card.TitleText->text = season.title;
        if (card.seasonText) card.seasonText->text = "SEASON " + std::to_string(season.index);
        const int levelCount = static_cast<int>(season.levels.size());
        // The first season is always open, whatever its own flags say.
        if (i > 0 && season.comingSoon) {
            card.ComingSoon();
        } else if (i > 0 && done(i - 1) < season.unlockCount) {
            // With an unlockCount of 5, 4 levels done in the previous season keep this one locked
            // and 5 open it.
            card.Lock(season.unlockCount);
        } else if (ShowOpenSeason(card, done(i), levelCount)) {
            // Later open seasons overwrite this, so it ends as the number of the last open one.
            saveState->careerSeasonsUnlocked = static_cast<int32_t>(i) + 1;
        }
    }
    menu::StoreRecord();
    saveState = menu::Record();
    if (container) {
        // A new record has chosen no season yet (0): the row starts at the first.
        const int selected = std::max(saveState ? saveState->careerSeasonSelected : 1, 1);
        // Season 1 gives offset 0, season 3 gives 850 - 2550 = -1700.
        container->anchoredPosition = {seasonCardStride - seasonCardStride * static_cast<float>(selected), 0};
    }
}

bool CareerManager::ShowOpenSeason(SeasonCard& card, int done, int levelCount) {
    if (done == levelCount) {
        card.Completed();
    } else {
        card.UnLock(PercentLine(done, levelCount));
    }
    return true;
}

}  // namespace qv
