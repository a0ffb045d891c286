#include "race/flow/RaceManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "frontend/QualityManager.h"
#include "garage/GarageAssets.h"
#include "garage/SelectedCar.h"
#include "race/car/CarController.h"
#include "race/car/RacingControls.h"
#include "race/results/FinishScreen.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

constexpr int menuSceneIndex = 0;
constexpr const char* finishCaption = "FINISH";
constexpr float opponentTopSpeedOffsetMin = -3.0f;  // kph below the player's car
constexpr float opponentTopSpeedOffsetMax = -1.0f;
constexpr float finishResultsDelaySeconds = 1.0f;  // game time
constexpr float finishPlaceRealSeconds = 1.0f;
constexpr float finishPlaceGameSeconds1 = 0.25f;
constexpr float finishPlaceGameSeconds2 = 0.75f;

SaveState* Record() { return SaveManager::instance ? SaveManager::instance->state.get() : nullptr; }

bool IsSplitScreen() { return Record() && Record()->splitScreenPlay; }

// The catalogue entry of the selected car (car 0 for a stored choice outside the catalogue).
const CarProperties* SelectedCarFigures() {
    const SaveState* state = Record();
    if (!state || !GarageAssets::instance || !GarageAssets::instance->cars) return nullptr;
    const auto& cars = GarageAssets::instance->cars->carPropertiesScriptables;
    const int car = SelectedCar::Index(*state);
    if (car < 0 || static_cast<size_t>(car) >= cars.size()) return nullptr;
    return &cars[static_cast<size_t>(car)].carProperties;
}

void ApplyStats(CarController& car, const CarProperties& stats) {
    car.maxSpeed = stats.maxSpeed;
    car.acceleration = stats.acceleration;
    car.boostTime = stats.nitro;
    car.handling = stats.handling;
}

void SetActiveIfSet(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void SetActiveAll(const std::vector<GameObject*>& objects, bool active) {
    for (GameObject* go : objects) SetActiveIfSet(go, active);
}

void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

void LogEvent(const char* name) {
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(name);
}

// Only the player's steering is inverted; the opponents' lane changes are not.
void MirrorTrack(const std::vector<Transform*>& nodes, CarController* player) {
    for (Transform* node : nodes) {
        if (node) node->localScale.x = -node->localScale.x;
    }
    if (player) player->invertControls = true;
}

// Entry 0 is the player; a tie counts in the player's favour.
int StandingsPlace(const std::vector<TrackPathFollower*>& followers) {
    int place = static_cast<int>(followers.size());
    if (followers.empty() || !followers[0]) return place;
    for (size_t k = 1; k < followers.size(); ++k) {
        if (followers[k] && followers[0]->distanceTravelled >= followers[k]->distanceTravelled) --place;
    }
    return place;
}

// A tie puts player 2 first.
void UpdateSplitScreenPlaces(const std::vector<CarController*>& cars, std::array<int, 2>& places) {
    if (cars.size() < 2 || !cars[0] || !cars[1] || !cars[0]->pathFollower || !cars[1]->pathFollower) return;
    const bool player1Ahead = cars[0]->pathFollower->distanceTravelled > cars[1]->pathFollower->distanceTravelled;
    places = player1Ahead ? std::array<int, 2>{1, 2} : std::array<int, 2>{2, 1};
}

}  // namespace

// Set-up at the start of the race scene, in this order. The race controls stay hidden until
// each car's start sequence shows them.
void RaceManager::OnEnable() {
    racingControls_ = RacingControls::instance;
    if (racingControls_) racingControls_->OnBackPressed.Add(this, &RaceManager::RacingControls_OnBackPressed);
    DifficultyLevel();
    SplitScreenPlayerProperties();
    if (mirror) MirrorTrack(gosToMirror, playerController);
    SetActiveIfSet(cinematicGo, false);
    SetActiveIfSet(controlsGo, false);
    SetActiveAll(trackGos, true);
    SetActiveAll(finishGos, false);
    SetActiveIfSet(FCUIGo, false);
    StartRoutine(CheckPos());
    if (QualityManager::instance && Record()) QualityManager::instance->SetQuality(Record()->qualityLev);
}

// A race that has ended no longer hears the back key, and its standings and finish stop.
void RaceManager::OnDisable() {
    if (racingControls_ && racingControls_ == RacingControls::instance) {
        racingControls_->OnBackPressed.Remove(this, &RaceManager::RacingControls_OnBackPressed);
    }
    racingControls_ = nullptr;
    StopAllRoutines();
}

// Every opponent gets the player's car with a top speed drawn a little lower, each its own.
void RaceManager::DifficultyLevel() {
    const CarProperties* stats = SelectedCarFigures();
    if (!stats) return;
    if (playerController) ApplyStats(*playerController, *stats);
    for (CarController* opponent : carControllers) {
        if (!opponent) continue;
        ApplyStats(*opponent, *stats);
        opponent->maxSpeed += Random::Range(opponentTopSpeedOffsetMin, opponentTopSpeedOffsetMax);
    }
}

// Both split-screen players race the selected car unchanged.
void RaceManager::SplitScreenPlayerProperties() {
    if (!IsSplitScreen()) return;
    ssFinishCar = 0;
    const CarProperties* stats = SelectedCarFigures();
    if (!stats) return;
    for (CarController* car : ssPlayerControllers) {
        if (car) ApplyStats(*car, *stats);
    }
}

// Runs from set-up until deactivation, also after the finish line.
Routine RaceManager::CheckPos() {
    while (true) {
        playerPlace = StandingsPlace(pathFollower);
        SetText(placeText, std::to_string(playerPlace) + " / " + std::to_string(pathFollower.size()));
        if (IsSplitScreen() && !ssPlayerControllers.empty()) UpdateSplitScreenPlaces(ssPlayerControllers, ssPlayerPos);
        co_await Seconds(standingsPeriodSeconds);
    }
}

void RaceManager::CinematicOn(bool on) {
    SetActiveIfSet(cinematicGo, on);
    SetActiveIfSet(controlsGo, !on);
}

// Each crossing of the line by a player's car runs the sequence anew.
void RaceManager::OnFinish() {
    finishing_ = true;
    StartRoutine(OnFinishCo());
}

// The results show a second after the line, the place about two seconds later.
Routine RaceManager::OnFinishCo() {
    SetActiveIfSet(FCUIGo, true);
    SetActiveIfSet(cinematicGo, false);
    SetActiveIfSet(controlsGo, false);
    if (finishSound) finishSound->Play();
    co_await Seconds(finishResultsDelaySeconds);
    SetActiveAll(trackGos, false);
    SetActiveAll(finishGos, true);
    FinishScreen* screen = !finishGos.empty() && finishGos[0] ? finishGos[0]->GetComponent<FinishScreen>() : nullptr;
    if (!screen) co_return;
    finishText_ = screen->finishText;
    SetText(finishText_, finishCaption);
    co_await RealSeconds(finishPlaceRealSeconds);
    co_await Seconds(finishPlaceGameSeconds1);
    co_await Seconds(finishPlaceGameSeconds2);
    SetText(finishText_, PlaceCaption(playerPlace));
}

std::string RaceManager::PlaceCaption(int place) {
    if (place < 1) return finishCaption;
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix + " PLACE";
}

void RaceManager::OnClickBack() { LeaveRace("Tutorial Skip"); }

void RaceManager::OnClickHome() { LeaveRace("Tutorial Complete"); }

void RaceManager::RacingControls_OnBackPressed() { OnClickBack(); }

// Leaving the tutorial by either way ends it for good.
void RaceManager::LeaveRace(const char* tutorialEvent) {
    if (AudioManager::instance) AudioManager::instance->PlayButtonClickSound();
    if (isTutorial) {
        if (SaveManager::instance) {
            SaveManager::instance->state->showTutorial = false;
            SaveManager::instance->UpdateState();
        }
        LogEvent(tutorialEvent);
    }
    SceneManager::LoadScene(menuSceneIndex);
}

}  // namespace qv
