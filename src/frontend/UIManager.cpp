#include "frontend/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "frontend/QualityManager.h"
#include "state/SaveManager.h"

namespace qv {

// The menu activation: it runs once each time the menu scene is loaded.
void UIManager::OnEnable() {
    Time::timeScale = 1;  // a race may have left slow motion or a pause behind
    UpdateTopBar();
    const SaveState* save = menu::Record();
    if (save && save->showTutorial) {
        SceneManager::LoadScene(tutorialScene);
    } else {
        ShowReturnScreen();
        ResetRaceChoice();
    }
    if (QualityManager::instance) QualityManager::instance->SetQuality(menuQualityLevel);
}

// Home on the first showing after launch, whatever an earlier run left in the record.
void UIManager::ShowReturnScreen() {
    const SaveState* save = menu::Record();
    const bool started = SaveManager::instance && SaveManager::instance->started;
    const int screen = started && save ? save->showUIGo : homeScreen;
    if (screen == carHuntScreen) {
        ShowCarHunt();
    } else if (screen == careerLevelsScreen) {
        ShowCareerLevels();
    } else {
        ShowHome();
    }
}

void UIManager::ResetRaceChoice() {
    SaveState* save = menu::Record();
    if (!save) return;
    save->splitScreenPlay = false;
    save->showUIGo = homeScreen;
    menu::StoreRecord();
}

void UIManager::ShowHome() { Show(homeGo); }
void UIManager::ShowCareer() { Show(careerGo); }
void UIManager::ShowCareerLevels() { Show(careerLevelsGo); }
void UIManager::ShowGarage() { Show(garageGo); }
void UIManager::ShowSettings() { Show(settingsGo); }
void UIManager::ShowCarHunt() { Show(carHuntGo); }

void UIManager::DisableAll() {
    for (GameObject* screen : {homeGo, careerGo, careerLevelsGo, garageGo, settingsGo, carHuntGo}) {
        menu::SetActive(screen, false);
    }
}

void UIManager::Show(GameObject* screen) {
    DisableAll();
    menu::SetActive(screen, true);
}

void UIManager::UpdateTopBar() {
    const SaveState* save = menu::Record();
    if (coinsText && save) coinsText->text = NumberFormat::N0(save->coins);
}

}  // namespace qv
