/*
 * While enabled, listens to the racing controls' back event and turns an accepted press into at
 * most one action, a button click or the quit pop-up. A flag set on the press and cleared by a
 * timed routine drops repeats.
 */
#include "race/sets/BackManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "race/car/RacingControls.h"

namespace qv {

void BackManager::OnEnable() {
    // A guard still set from before would swallow the first presses after enabling.
    backPressed = false;
    racingControls = RacingControls::instance;
    if (racingControls) racingControls->OnBackPressed.Add(this, &BackManager::RacingControls_OnBackPressed);
}

void BackManager::OnDisable() {
    // Unsubscribes through the pointer kept from OnEnable, as the current instance may differ by
    // now.
    if (racingControls) racingControls->OnBackPressed.Remove(this, &BackManager::RacingControls_OnBackPressed);
    racingControls = nullptr;
}

void BackManager::RacingControls_OnBackPressed() {
    if (backPressed) return;
    backPressed = true;
    StartRoutine(BackPressedCo());
    buttonActive = false;
    const std::vector<Button*> buttons = findBackButtons ? findBackButtons() : backButtons;
    for (Button* button : buttons) {
        if (!button || !button->gameObject->activeInHierarchy()) continue;
        buttonActive = true;
        button->onClick.Invoke();
        break;
    }
    const UIManager* ui = UIManager::instance;
    // Reached with buttonActive false only if every entry was null or hidden.
    if (!buttonActive && ui && ui->homeGo && ui->homeGo->activeInHierarchy() && PopupManager::instance) {
        PopupManager::instance->ShowQuitPopup();
    }
}

Routine BackManager::BackPressedCo() {
    co_await Seconds(repeatGuardSeconds);
    backPressed = false;
}

}  // namespace qv
