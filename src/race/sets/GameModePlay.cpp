/*
 * On activation, sets carHuntPlay to false and passes the change on through UpdateState.
 */
#include "race/sets/GameModePlay.h"

#include "state/SaveManager.h"

namespace qv {

void GameModePlay::OnEnable() {
    if (!SaveManager::instance) return;
    SaveManager::instance->state->carHuntPlay = false;
    SaveManager::instance->UpdateState();
}

}  // namespace qv
