#pragma once

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Singleton.h"

namespace qv {

class GameObject;
class SaveState;
class Image;
class Slider;
class Text;

// The menu's level loader: shows the loading panel for two seconds of real time, where the
// player can flip the camera and blur options, then loads the race scene.
class LoadingManager : public SceneSingleton<LoadingManager> {
public:
    static constexpr float loadDelayRealSeconds = 2.0f;  // real time, so a left-over slow motion cannot stretch it
    static constexpr int offColor = 0;
    static constexpr int onColor = 1;

    GameObject* levelLoadingGo = nullptr;  // the loading panel
    Text* seasonNameText = nullptr;        // the season's (or mode's) name
    GameObject* careerGo = nullptr;        // the part of the panel for every mode but car hunt
    GameObject* carHuntGo = nullptr;       // the part for car hunt
    Text* graphicsText = nullptr;          // "3/5 LEVEL"
    std::array<glm::vec4, 2> onOffColors{glm::vec4(0.45f, 0.45f, 0.5f, 1), glm::vec4(0.2f, 0.75f, 0.35f, 1)};
    Image* actionCamImg = nullptr;
    Text* actionCamText = nullptr;
    Image* cinematicCamImg = nullptr;
    Text* cinematicCamText = nullptr;
    Image* motionBlurImg = nullptr;
    Text* motionBlurText = nullptr;
    Slider* accSensitivitySlider = nullptr;  // tilt sensitivity, shown from the record

    void OnEnable() override;

    void LoadLevel(int index, std::string seasonName);
    void LoadCarHuntLevel(int index, std::string sceneName);
    void CheckMode();
    void CheckSettings();
    void OnClickActionCam();
    void OnClickCinematicCam();
    void OnClickMotionBlur();

private:
    Routine LoadLevelCo(int index);
    Routine LoadCarHuntLevelCo(std::string sceneName);
    void ShowPanel();
    void FlipOption(bool SaveState::*option);
    void ShowOption(bool on, Image* image, Text* text) const;
};

}  // namespace qv
