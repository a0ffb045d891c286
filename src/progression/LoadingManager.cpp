/*
 * Runs the wait between picking a race and loading it. Both entry points fill the panel from the
 * record, show it and start a routine that waits out the delay, then loads the scene by build
 * index or by name. Option clicks change the same record and redraw the panel from it.
 */
#include "progression/LoadingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

// Null when there is no save manager or it holds no state, so each caller checks before reading.
SaveState* Record() { return SaveManager::instance ? SaveManager::instance->state.get() : nullptr; }

void LogEvent(const char* name) {
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(name);
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void LoadingManager::OnEnable() {
    SetActive(levelLoadingGo, false);
    CheckSettings();
}

void LoadingManager::LoadLevel(int index, std::string seasonName) {
    CheckMode();
    CheckSettings();
    if (seasonNameText) seasonNameText->text = std::move(seasonName);
    // Shown only after the mode and options are filled in, so the panel does not open with old
    // values.
    ShowPanel();
    StartRoutine(LoadLevelCo(index));
    LogEvent("Race Level");
}

// A car-hunt race keeps whatever the season line held: the car-hunt part of the panel says it.
void LoadingManager::LoadCarHuntLevel(int /*index*/, std::string sceneName) {
    CheckMode();
    CheckSettings();
    ShowPanel();
    StartRoutine(LoadCarHuntLevelCo(std::move(sceneName)));
    LogEvent("Race Car Hunt");
}

void LoadingManager::CheckMode() {
    // Both parts go off first, so one left on by an earlier load cannot stay beside the other.
    // Without a record the career part shows.
    SetActive(careerGo, false);
    SetActive(carHuntGo, false);
    const SaveState* save = Record();
    SetActive(save && save->carHuntPlay ? carHuntGo : careerGo, true);
}

void LoadingManager::CheckSettings() {
    const SaveState* save = Record();
    if (!save) return;
    // The stored quality level counts from 0: a value of 2 reads "3/5 LEVEL".
    if (graphicsText) graphicsText->text = std::to_string(save->qualityLev + 1) + "/5 LEVEL";
    ShowOption(save->actionCam, actionCamImg, actionCamText);
    ShowOption(save->cinematicCam, cinematicCamImg, cinematicCamText);
    ShowOption(save->motionBlur, motionBlurImg, motionBlurText);
    if (accSensitivitySlider) accSensitivitySlider->SetValueWithoutNotify(save->accSensitivity);
}

// A pointer to member picks the flag, so the three buttons share one path for flipping, storing
// and redrawing.
void LoadingManager::OnClickActionCam() { FlipOption(&SaveState::actionCam); }
void LoadingManager::OnClickCinematicCam() { FlipOption(&SaveState::cinematicCam); }
void LoadingManager::OnClickMotionBlur() { FlipOption(&SaveState::motionBlur); }

// Stored at once, so a flip made on the panel holds even if the load never happens.
void LoadingManager::FlipOption(bool SaveState::*option) {
    SaveState* save = Record();
    if (!save) return;
    save->*option = !(save->*option);
    // A record was found above, which proves the save manager exists.
    SaveManager::instance->UpdateState();
    CheckSettings();
}

void LoadingManager::ShowOption(bool on, Image* image, Text* text) const {
    if (text) text->text = on ? "ON" : "OFF";
    if (image) image->color = onOffColors[on ? onColor : offColor];
}

void LoadingManager::ShowPanel() { SetActive(levelLoadingGo, true); }

Routine LoadingManager::LoadLevelCo(int index) {
    co_await RealSeconds(loadDelayRealSeconds);
    SceneManager::LoadScene(index);
}

// The name is taken by value because the routine outlives its caller: a reference could dangle by
// the time the wait ends.
Routine LoadingManager::LoadCarHuntLevelCo(std::string sceneName) {
    co_await RealSeconds(loadDelayRealSeconds);
    SceneManager::LoadScene(sceneName);
}

}  // namespace qv
