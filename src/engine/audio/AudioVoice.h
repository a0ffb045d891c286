#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace qv {

// One sound a source is playing: its clip, how far in it is, and the backend channel that
// voices it when there is a device. The play state lives here, not in the backend, so that a
// run without a sound device keeps the same state.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    double time = 0;          // seconds into the clip
    float volumeScale = 1.0f;
    bool active = false;      // playing or paused
    bool paused = false;
    bool fresh = false;       // started since the last audio update, which it skips
    uint32_t starts = 0;      // counts (re)starts, so the backend knows to rewind
    int channel = -1;         // backend channel, -1 when it has none
    uint32_t channelStarts = 0;  // the start the channel is playing

    bool playing() const { return active && !paused; }
};

}  // namespace qv
