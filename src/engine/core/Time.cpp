/*
 * Turns each real frame length into a scaled and an unscaled step, and adds them to the clocks.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace qv {

void Time::Advance(double realFrameSeconds) {
    // A frame of 1 s counts as 1/3 s, a negative one as 0.
    const double real = held ? 0.0 : std::clamp(realFrameSeconds, 0.0, static_cast<double>(maximumDeltaTime));
    const double scale = std::max(0.0f, timeScale);
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = static_cast<float>(real * scale);
    realtime_ += real;
    time_ += real * scale;
    ++frameCount_;
}

void Time::Reset() {
    timeScale = 1.0f;
    held = false;
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = realtime_ = 0;
    frameCount_ = 0;
}

}  // namespace qv
