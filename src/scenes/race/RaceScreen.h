#pragma once

#include <string>
#include <vector>

namespace qv {

class Button;
class FixedTouchField;
class GameObject;
class GameTrackUI;
class Image;
class Text;
class Transform;

// The race screen: readouts, the boost meter, the steering field, the control panel with
// its button sets, the cinematic letterbox and the finish overlay.
struct RaceScreen {
    GameObject* canvas = nullptr;
    Text* speedText = nullptr;
    GameObject* readoutsGo = nullptr;  // place and speed
    Text* placeText = nullptr;
    Image* boostFillImg = nullptr;
    FixedTouchField* touchField = nullptr;
    GameObject* controlsGo = nullptr;
    GameTrackUI* trackUi = nullptr;
    GameObject* cinematicGo = nullptr;
    GameObject* FCUIGo = nullptr;
    Button* backButton = nullptr;
    Button* homeButton = nullptr;   // the tutorial's way out
    Button* boostButton = nullptr;
    Button* powerPlayButton = nullptr;
    Transform* tutorialRoot = nullptr;  // the tutorial's prompts go here
};

RaceScreen BuildRaceScreen(bool tutorial);

// One tutorial prompt on the race screen, hidden until its moment: a panel for its wording
// and, when it teaches a button, a ring round that button.
struct TutorialPrompt {
    GameObject* panel = nullptr;
    Text* text = nullptr;
    GameObject* pointer = nullptr;
};

TutorialPrompt BuildTutorialPrompt(const RaceScreen& screen, const std::string& name, Button* pointAt);

}  // namespace qv
