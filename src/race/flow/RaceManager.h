#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class AudioSource;
class CameraShake;
class CarController;
class Image;
struct PostProcessProfile;
class PostProcessVolume;
class RacingControls;
class Text;
class TrackPathFollower;

// Runs one race: prepares the cars, keeps the standings, switches overlays, counts the
// player's feats and plays the finish sequence.
class RaceManager : public SceneSingleton<RaceManager> {
public:
    static constexpr float standingsPeriodSeconds = 0.5f;  // game time

    bool isTutorial = false;
    PostProcessVolume* volume = nullptr;
    std::vector<std::shared_ptr<PostProcessProfile>> volumeProfiles;  // 0 the normal look, 1 the boost look
    std::vector<GameObject*> trackGos;
    std::vector<GameObject*> finishGos;
    GameObject* cinematicGo = nullptr;
    GameObject* controlsGo = nullptr;
    GameObject* FCUIGo = nullptr;
    AudioSource* finishSound = nullptr;
    CameraShake* cameraShake = nullptr;
    CarController* playerController = nullptr;
    std::vector<CarController*> carControllers;
    std::vector<TrackPathFollower*> pathFollower;
    int playerPlace = 1;
    Text* placeText = nullptr;
    Text* speedText = nullptr;
    Image* boostFillImg = nullptr;
    std::vector<CarController*> ssPlayerControllers;
    std::array<int, 2> ssPlayerPos{1, 2};
    int ssFinishCar = 0;
    int boostCount = 0;
    int megaBoostCount = 0;
    int knockdownCount = 0;
    int rampJumpCount = 0;
    int wreckCount = 0;
    bool mirror = false;
    std::vector<Transform*> gosToMirror;

    void OnEnable() override;
    void OnDisable() override;

    void OnFinish();
    void CinematicOn(bool on);
    void OnClickBack();
    void OnClickHome();
    void DifficultyLevel();
    void SplitScreenPlayerProperties();
    Routine CheckPos();
    Routine OnFinishCo();
    void RacingControls_OnBackPressed();

    // The caption of a place: 1st PLACE, 2nd PLACE, 3rd PLACE, 4th PLACE ...; below 1, FINISH.
    static std::string PlaceCaption(int place);
    bool finishing() const { return finishing_; }

private:
    void LeaveRace(const char* tutorialEvent);
    RacingControls* racingControls_ = nullptr;
    Text* finishText_ = nullptr;
    bool finishing_ = false;
};

}  // namespace qv
