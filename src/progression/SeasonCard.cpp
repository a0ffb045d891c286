/*
 * Gives a season card its look and lets an open one be chosen. The season list picks the state and
 * sets the index; a click writes that index to the record and moves on to the level list.
 */
#include "progression/SeasonCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "state/SaveState.h"

namespace qv {

void SeasonCard::Lock(int32_t unlockCount) {
    SetState(true, lockedColor, "COMPLETE " + std::to_string(unlockCount) + " LEVELS OF PREVIOUS SEASON TO UNLOCK");
}

void SeasonCard::Completed() { SetState(false, completedColor, "100% LEVELS COMPLETED"); }

void SeasonCard::UnLock(const std::string& info) { SetState(false, unlockedColor, info); }

void SeasonCard::ComingSoon() { SetState(true, comingSoonColor, "UNDER DEVELOPMENT"); }

// A locked or coming-soon card stays silent: only an open season clicks.
void SeasonCard::OnClickSeason() {
    if (locked) return;
    menu::PlayClick();
    // Written before the level list is shown, because that list reads the chosen season from the
    // record when it is enabled.
    if (SaveState* save = menu::Record()) save->careerSeasonSelected = index;
    menu::StoreRecord();
    if (UIManager::instance) UIManager::instance->ShowCareerLevels();
}

void SeasonCard::SetState(bool isLocked, int color, const std::string& info) {
    locked = isLocked;
    // One tint colours both the card and its state line, so the two always match.
    const glm::vec4 tint = lockColors[static_cast<size_t>(color)];
    if (seasonImage) seasonImage->color = tint;
    if (infoText) {
        infoText->text = info;
        infoText->color = tint;
    }
}

}  // namespace qv
