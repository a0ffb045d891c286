#pragma once

namespace qv {

// How this run was asked to play, from the command line.
struct RunOptions {
    static inline bool autoplay = false;
    static inline bool desktopControls = true;  // keys and pads steer through the touch field
};

}  // namespace qv
