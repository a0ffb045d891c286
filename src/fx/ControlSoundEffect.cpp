/*
 * Rewrites the pitch every frame; a time scale of 0 also gives slowPitch.
 */
#include "fx/ControlSoundEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace qv {

void ControlSoundEffect::Update() {
    if (soundEffect) soundEffect->pitch = Time::timeScale == 1.0f ? 1.0f : slowPitch;
}

}  // namespace qv
