/*
 * Hides the vote button on opening and shows it a frame later if the shown car has votingOn set.
 * The clicks lead to the customise selector or open a configured link.
 */
#include "frontend/GarageStatsGo.h"

#include "engine/platform/LinkOpener.h"
#include "frontend/GarageManager.h"
#include "frontend/MenuCalls.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

// Takes a pointer to the member, so the link is read from the current config at the click; without
// a config nothing opens.
void OpenLink(std::string GameConfig::*link) {
    if (const GameConfig* config = GameConfig::current()) LinkOpener::current().Open(config->*link);
}

}  // namespace

void GarageStatsGo::OnEnable() {
    menu::SetActive(voteGo, false);
    StartRoutine(ShowVoteCo());
}

// Ends a wait still pending when the panel closes.
void GarageStatsGo::OnDisable() { StopAllRoutines(); }

Routine GarageStatsGo::ShowVoteCo() {
    co_await NextFrame();
    menu::SetActive(voteGo, garageManager && garageManager->carProperties.votingOn);
}

void GarageStatsGo::OnClickCustomize() {
    menu::PlayClick();
    if (garageManager) garageManager->ShowCustomizeSelectorGo();
}

void GarageStatsGo::OnClickVote() {
    menu::PlayClick();
    OpenLink(&GameConfig::socialProfileLink);
}

void GarageStatsGo::OnClickFollowInsta() {
    menu::PlayClick();
    OpenLink(&GameConfig::socialProfileLink);
}

void GarageStatsGo::OnClickFollowYoutube() {
    menu::PlayClick();
    OpenLink(&GameConfig::videoChannelLink);
}

}  // namespace qv
