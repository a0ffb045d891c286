#pragma once

#include "engine/core/Singleton.h"

namespace qv {

class GameObject;
class Text;

// The menu's screen switcher: exactly one of the six screens shows at a time. Each time the
// menu scene comes up it sends a newcomer to the tutorial, or opens the screen the last race
// was started from (home on the first showing after launch).
class UIManager : public SceneSingleton<UIManager> {
public:
    static constexpr int tutorialScene = 1;
    static constexpr int menuQualityLevel = 4;  // the menu is always drawn at the screen's own size
    // SaveState.showUIGo: the screen a race was started from.
    static constexpr int homeScreen = 0;
    static constexpr int careerLevelsScreen = 1;
    static constexpr int carHuntScreen = 2;

    Text* coinsText = nullptr;  // the top bar's coin readout
    GameObject* homeGo = nullptr;
    GameObject* careerGo = nullptr;
    GameObject* careerLevelsGo = nullptr;
    GameObject* garageGo = nullptr;
    GameObject* settingsGo = nullptr;
    GameObject* carHuntGo = nullptr;

    void OnEnable() override;

    void ShowHome();
    void ShowCareer();
    void ShowCareerLevels();
    void ShowGarage();
    void ShowSettings();
    void ShowCarHunt();
    void DisableAll();
    void UpdateTopBar();

private:
    void Show(GameObject* screen);
    void ShowReturnScreen();
    void ResetRaceChoice();
};

}  // namespace qv
