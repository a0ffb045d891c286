#include "race/car/RacingControls.h"

#include <glm/vec3.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "state/SaveManager.h"

namespace qv {

namespace {
// SaveState.mobileControlType.
constexpr int tiltControlType = 0;
constexpr int touchControlType = 1;  // the on-screen left and right buttons
}

void RacingControls::OnEnable() {
    SceneManager::sceneLoaded().Add(this, &RacingControls::OnSceneLoaded);
}

void RacingControls::OnDisable() {
    SceneManager::sceneLoaded().Remove(this, &RacingControls::OnSceneLoaded);
}

void RacingControls::Update() {
    OnSpin();
    OnBoost();
    OnPowerplay();
    OnMove();
    OnBack();
}

void RacingControls::OnSpin() {
    if (Input::GetButtonDown("Spin")) OnSpinPressed.Raise();
    if (Input::GetButtonDown("Spin2")) OnSpin2Pressed.Raise();
}

void RacingControls::OnBoost() {
    if (Input::GetButtonDown("Boost")) OnBoostPressed.Raise();
    if (Input::GetButtonDown("Boost2")) OnBoost2Pressed.Raise();
}

void RacingControls::OnPowerplay() {
    if (Input::GetButtonDown("Powerplay")) OnPowerplayPressed.Raise();
    if (Input::GetButtonDown("Powerplay2")) OnPowerplay2Pressed.Raise();
}

// Split screen steers by the on-screen buttons only, so the tilt is left alone there.
void RacingControls::OnMove() {
    if (mobileControlType == touchControlType || splitScreen) return;
    const glm::vec3 a = Input::acceleration();
    moveContex = glm::vec2(a.x, a.y);
}

void RacingControls::OnBack() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackPressed.Raise();
}

// A race runs with the settings that held when its scene was loaded.
void RacingControls::OnSceneLoaded(Scene& scene) {
    if (!SaveManager::instance) return;
    const SaveState& state = *SaveManager::instance->state;
    mobileControlType = state.mobileControlType;
    splitScreen = state.splitScreenPlay;
}

bool RacingControls::TurnButtonsSteer() const { return splitScreen || mobileControlType != tiltControlType; }

// The vector keeps no per-button state: the last press or release wins.
void RacingControls::OnTouchTurnDown(bool isLeft) {
    if (TurnButtonsSteer()) moveContex = glm::vec2(isLeft ? -1.0f : 1.0f, 0.0f);
}

void RacingControls::OnTouchTurnUp() {
    if (TurnButtonsSteer()) moveContex = glm::vec2(0.0f);
}

void RacingControls::OnTouchTurnDown2(bool isLeft) {
    if (TurnButtonsSteer()) moveContex2 = glm::vec2(isLeft ? -1.0f : 1.0f, 0.0f);
}

void RacingControls::OnTouchTurnUp2() {
    if (TurnButtonsSteer()) moveContex2 = glm::vec2(0.0f);
}

}  // namespace qv
