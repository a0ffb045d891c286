#pragma once

#include <vector>

namespace qv {

class Button;
class FixedTouchField;
class GameObject;
class GameTrackUI;
class Image;
class Text;

// The race screen: readouts, the boost meter, the steering field, the control panel with
// its button sets, the cinematic letterbox and the finish overlay.
struct RaceScreen {
    GameObject* canvas = nullptr;
    Text* speedText = nullptr;
    Text* placeText = nullptr;
    Image* boostFillImg = nullptr;
    FixedTouchField* touchField = nullptr;
    GameObject* controlsGo = nullptr;
    GameTrackUI* trackUi = nullptr;
    GameObject* cinematicGo = nullptr;
    GameObject* FCUIGo = nullptr;
    Button* backButton = nullptr;
    Button* homeButton = nullptr;   // the tutorial's way out
    GameObject* tutorialPanel = nullptr;
    Text* tutorialText = nullptr;
};

RaceScreen BuildRaceScreen(bool tutorial);

}  // namespace qv
