/*
 * Fills in the player's identity when the menu's profile label is enabled. A placeholder stands
 * until the record is read; a missing identifier is made first, because the name is cut from it,
 * and each new value is stored before the next step.
 */
#include "frontend/ProfileManager.h"

#include "engine/core/Random.h"
#include "engine/platform/ClockTicks.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "state/SaveState.h"

namespace qv {

namespace {
constexpr std::string_view idLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

void ProfileManager::OnEnable() {
    if (playerNameText) playerNameText->text = placeholderName;
    CheckProfile();
}

// Each value is made once and then kept in the record.
void ProfileManager::CheckProfile() {
    SaveState* save = menu::Record();
    if (!save) return;
    if (save->playerID.empty()) {
        save->playerID = MakePlayerId(ClockTicks::UtcNow());
        menu::StoreRecord();
        // Storing may touch the record, so the pointer is fetched again rather than reused.
        save = menu::Record();
    }
    if (save->userName.empty()) {
        // Identifier "QK6381234567890" gives "Driver_QK63".
        save->userName = namePrefix + save->playerID.substr(0, nameIdChars);
        menu::StoreRecord();
        save = menu::Record();
    }
    if (playerNameText) playerNameText->text = save->userName;
}

std::string ProfileManager::MakePlayerId(int64_t utcTicks) {
    const int letterCount = static_cast<int>(idLetters.size());
    std::string id;
    id += idLetters[static_cast<size_t>(Random::Range(0, letterCount))];
    id += idLetters[static_cast<size_t>(Random::Range(0, letterCount))];
    return id + std::to_string(utcTicks).substr(0, idDigits);
}

}  // namespace qv
