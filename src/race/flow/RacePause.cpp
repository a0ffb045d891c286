#include "race/flow/RacePause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "state/SaveManager.h"

namespace qv {

void RacePause::OnEnable() {
    Input::focusChanged().Add(this, &RacePause::OnFocusChanged);
    if (pausedGo) pausedGo->SetActive(false);
    // A race that starts while the player is already away waits for them.
    if (!Input::hasFocus()) Pause();
}

// Leaving the race (its scene going) must never leave the clocks held for the next scene.
void RacePause::OnDisable() {
    Input::focusChanged().Remove(this, &RacePause::OnFocusChanged);
    Resume();
}

void RacePause::OnFocusChanged(bool focused) {
    if (focused) {
        Resume();
    } else {
        Pause();
    }
}

void RacePause::Pause() {
    if (paused_) return;
    paused_ = true;
    if (SaveManager::instance) SaveManager::instance->Save();
    Time::held = true;
    for (AudioSource* source : AudioSource::Live()) {
        if (source->isPaused() || (!source->isPlaying() && source->oneShotCount() == 0)) continue;
        source->Pause();
        pausedSounds_.push_back(source);
    }
    if (pausedGo) pausedGo->SetActive(true);
}

void RacePause::Resume() {
    if (!paused_) return;
    paused_ = false;
    Time::held = false;
    for (AudioSource* source : AudioSource::Live()) {
        for (AudioSource* mine : pausedSounds_) {
            if (mine == source) source->UnPause();
        }
    }
    pausedSounds_.clear();
    if (pausedGo) pausedGo->SetActive(false);
}

}  // namespace qv
