/*
 * Polls the save manager each frame and, at the first counted storing failure, shows the panel for
 * five real seconds through a routine.
 */
#include "frontend/SaveProblemNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "state/SaveManager.h"

namespace qv {

void SaveProblemNotice::Awake() {
    if (messageText) messageText->text = message;
    if (detailText) detailText->text = detail;
    if (panelGo) panelGo->SetActive(false);
}

void SaveProblemNotice::Update() {
    if (shown_ || !SaveManager::instance || SaveManager::instance->storeFailures() == 0) return;
    // Set before the routine starts, so later frames cannot start a second.
    shown_ = true;
    StartRoutine(ShowCo());
}

void SaveProblemNotice::OnDisable() { StopAllRoutines(); }

Routine SaveProblemNotice::ShowCo() {
    if (panelGo) panelGo->SetActive(true);
    co_await RealSeconds(showRealSeconds);
    if (panelGo) panelGo->SetActive(false);
}

}  // namespace qv
