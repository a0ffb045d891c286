/*
 * Enabling picks the one-player or two-player button group from the saved state; after that,
 * presses go straight to the RacingControls singleton. It is looked up again on each press, so a
 * press made while there is no instance is dropped. Methods ending in 2 serve the second player.
 * Turning takes a down call and a matching up call, while spin, boost and powerplay are single
 * calls.
 */
#include "race/car/GameTrackUI.h"

#include "race/car/RacingControls.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

void SetActiveIfSet(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

RacingControls* Controls() { return RacingControls::instance; }

}  // namespace

// Reads the record itself, not RacingControls; the control type does not change the groups.
void GameTrackUI::OnEnable() {
    // Without a SaveManager the race counts as single screen, so button group 0 is shown and group
    // 1 hidden.
    const bool splitScreen = SaveManager::instance && SaveManager::instance->state->splitScreenPlay;
    SetActiveIfSet(mobileControlsGo, true);
    SetActiveIfSet(nonSplitScreenGo, !splitScreen);
    SetActiveIfSet(mobileControlGameModeBtnsGo[0], !splitScreen);
    SetActiveIfSet(mobileControlGameModeBtnsGo[1], splitScreen);
}

void GameTrackUI::OnTouchTurnDown(bool isLeft) {
    if (Controls()) Controls()->OnTouchTurnDown(isLeft);
}

void GameTrackUI::OnTouchTurnUp() {
    if (Controls()) Controls()->OnTouchTurnUp();
}

void GameTrackUI::OnClickSpin() {
    if (Controls()) Controls()->OnMobileControlSpin();
}

void GameTrackUI::OnClickBoost() {
    if (Controls()) Controls()->OnMobileControlBoost();
}

void GameTrackUI::OnClickPowerPlay() {
    if (Controls()) Controls()->OnMobileControlPowerplay();
}

void GameTrackUI::OnTouchTurnDown2(bool isLeft) {
    if (Controls()) Controls()->OnTouchTurnDown2(isLeft);
}

void GameTrackUI::OnTouchTurnUp2() {
    if (Controls()) Controls()->OnTouchTurnUp2();
}

void GameTrackUI::OnClickSpin2() {
    if (Controls()) Controls()->OnMobileControlSpin2();
}

void GameTrackUI::OnClickBoost2() {
    if (Controls()) Controls()->OnMobileControlBoost2();
}

void GameTrackUI::OnClickPowerPlay2() {
    if (Controls()) Controls()->OnMobileControlPowerplay2();
}

}  // namespace qv
