#pragma once

#include <cstdint>

namespace qv {

// The game's clocks. `timeScale` stretches game time (0.1 is slow motion, 0 holds it);
// real time ignores it. The frame loop advances both once per frame.
class Time {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;  // seconds; longer frames are cut
    static constexpr float defaultFixedStep = 1.0f / 60.0f;  // seconds, headless runs

    static inline float timeScale = 1.0f;
    // While held, neither clock moves and every frame lasts no time: updates see a zero step and
    // every wait stays where it is. The game holds the clocks while the player is away.
    static inline bool held = false;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(realtime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }

    // Called by the frame loop with the real length of the frame (or the fixed step).
    static void Advance(double realFrameSeconds);
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frameCount_ = 0;
};

}  // namespace qv
