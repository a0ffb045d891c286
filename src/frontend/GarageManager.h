#pragma once

#include <string>
#include <vector>

#include "garage/CarDressing.h"

namespace qv {

class Animator;
class Camera;
class GameObject;
class GarageCustomizeSelectorGo;
class Image;
class Text;

// The garage screen: one car of the catalogue on the turntable, dressed in the player's stored
// look, with its name, four figures and bars, the arrows to the next and previous car and the
// four panels (stats, customise selector, paint, modifiers). Showing a car makes it the
// player's car and stores the record at once.
class GarageManager : public CarDressing {
public:
    static constexpr float maxSpeedFull = 350;      // km/h that fill the speed bar
    static constexpr float accelerationEmpty = 6;   // seconds: an empty bar; 0 s is a full one
    static constexpr float nitroFull = 6;           // boost seconds that fill the bar
    static constexpr float handlingShown = 70;      // added to handling for its figure
    static constexpr float handlingSpan = 120;      // the shown figure that fills the bar
    static constexpr const char* changeTrigger = "change";

    Text* carNameText = nullptr;
    Text* maxSpeedText = nullptr;
    Image* maxSpeedFillBar = nullptr;
    Text* accelerationText = nullptr;
    Image* accelerationFillBar = nullptr;
    Text* nitroText = nullptr;
    Image* nitroFillBar = nullptr;
    Text* handlingText = nullptr;
    Image* handlingFillBar = nullptr;
    GameObject* statsGo = nullptr;
    GameObject* customizeBtnGo = nullptr;
    GameObject* customizeSelectorGo = nullptr;
    GameObject* paintGo = nullptr;
    GameObject* modifierGo = nullptr;
    Animator* carAnim = nullptr;          // the garage car's; plays the "change" pop
    GameObject* prevBtnGo = nullptr;
    GameObject* nextBtnGo = nullptr;
    std::vector<GameObject*> mobileGos;   // shown on phones only
    GarageCustomizeSelectorGo* garageCustomizeSelector = nullptr;
    GameObject* garageStage = nullptr;    // the lit turntable, floor and camera; up with the screen
    Camera* menuCamera = nullptr;         // the menu's own view, off while the stage's draws instead
    int carIndexSelected = 0;             // the browsing position
    int customizeOptionSelected = 0;      // the part chosen in the selector, 0 paint .. 7 roof vent

    void OnEnable() override;
    void OnDisable() override;

    // The refresh: the car at the browsing position (true) or the player's car (false).
    void CheckCarProperties(bool garageSelect);
    void OnClickNext();
    void OnClickPrev();
    void OnClickCustomize();
    void OnClickPaint();
    void OnClickModifier();
    void OnClickBack();
    void ShowStatsGo();
    void ShowCustomizeSelectorGo();
    void ShowPaintGo();
    void ShowModifierGo();
    void DisableAllUIBoxes();

    int CarCount() const;
    // A figure in general decimal notation without trailing zeros: 220, 4.5, 0.25.
    static std::string Figure(float value);

private:
    void ChooseCar(bool garageSelect);
    void ShowFigures();
    void DressGarageCar();
    void ShowArrows();
    void Step(int by);
};

}  // namespace qv
