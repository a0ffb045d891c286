#pragma once

#include <algorithm>

namespace qv {

// A fraction that runs from 0 to 1 over a length of time, for the timed routines that move a
// value from one end to another. A routine steps it by the frame's time (game or real, its own
// choice of clock), waits for the next frame and then reads it, so the step that passes the
// length reads exactly 1 and the ramp is done:
//
//     for (Ramp ramp(seconds); !ramp.done();) {
//         ramp.Step(Time::deltaTime());
//         co_await NextFrame();
//         speed = Lerp(0, top, ramp.value());
//     }
class Ramp {
public:
    Ramp() = default;
    explicit Ramp(float seconds) { Start(seconds); }

    void Start(float seconds) {
        length_ = seconds;
        elapsed_ = 0;
    }
    void Step(float seconds) { elapsed_ += seconds; }

    // Done once the time is used up; at once for a length of 0 or less, which never divides.
    bool done() const { return !(elapsed_ < length_); }
    // The share of the length gone by, clamped to [0, 1].
    float value() const { return length_ > 0 ? std::clamp(elapsed_ / length_, 0.0f, 1.0f) : 1.0f; }
    // Seconds stepped since the start, for a routine that reads the time against another length.
    float elapsed() const { return elapsed_; }

private:
    float length_ = 0;
    float elapsed_ = 0;
};

}  // namespace qv
