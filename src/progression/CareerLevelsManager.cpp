/*
 * Rebuilds the level list on every showing from the live record. The record must be taken before
 * the cards are built, since building does nothing without one, and the chosen season's completed
 * count then decides every card's state and the scroll offset.
 */
#include "progression/CareerLevelsManager.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "progression/CareerManager.h"
#include "progression/LevelCard.h"
#include "state/SaveState.h"

namespace qv {

void CareerLevelsManager::OnEnable() {
    saveState = menu::Record();
    BuildLevelCards();
    menu::LogEvent("Season Levs Screen");
}

void CareerLevelsManager::OnClickBack() {
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowCareer();
}

const SeasonScriptable* CareerLevelsManager::seasonScriptable() const {
    return careerManager ? careerManager->seasonScriptable : nullptr;
}

void CareerLevelsManager::BuildLevelCards() {
    if (!saveState) return;
    const int season = saveState->careerSeasonSelected;
    const std::vector<int32_t>& completed = saveState->careerLevelsCompleted;
    const bool known = season >= 1 && season <= static_cast<int>(completed.size());
    // A count past the cards (a damaged record) shows every card completed, never an index off the row.
    const int cards = static_cast<int>(levelCards.size());
    // A season outside the record's list counts as nothing completed. With 3 levels done of 10
    // cards, cards 1-3 are completed, card 4 opens and the row moves to -990.
    const int n = std::clamp(known ? completed[static_cast<size_t>(season - 1)] : 0, 0, cards);
    for (int k = 0; k < cards; ++k) {
        LevelCard& card = *levelCards[static_cast<size_t>(k)];
        card.levels = this;
        card.SetIndex(k + 1);
        // Locking first clears the state left by an earlier showing.
        card.Lock();
        if (k < n) card.Completed();
    }
    if (n < cards) levelCards[static_cast<size_t>(n)]->UnLock();
    if (container) container->anchoredPosition = {-levelCardStride * static_cast<float>(n), 0};
}

}  // namespace qv
