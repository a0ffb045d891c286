#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class AudioSource;

// Pauses the race while the player is away (the window lost the focus, or the phone sent the
// game to the background): the record is stored at once, in case the system ends the game
// there, the clocks are held and the sounds paused. When the player comes back everything goes
// on where it stood.
class RacePause : public Behaviour {
public:
    GameObject* pausedGo = nullptr;  // the "PAUSED" overlay

    void OnEnable() override;
    void OnDisable() override;

    void OnFocusChanged(bool focused);
    bool paused() const { return paused_; }

private:
    void Pause();
    void Resume();

    bool paused_ = false;
    std::vector<AudioSource*> pausedSounds_;  // only those this pause stopped
};

}  // namespace qv
