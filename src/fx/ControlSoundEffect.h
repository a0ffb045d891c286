#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class AudioSource;

// Drops a sound's pitch whenever the game runs at anything but its normal speed (slow motion).
class ControlSoundEffect : public Behaviour {
public:
    static constexpr float slowPitch = 0.3f;

    AudioSource* soundEffect = nullptr;

    void Update() override;
};

}  // namespace qv
