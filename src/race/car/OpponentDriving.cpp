#include "engine/core/Ramp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "race/car/CarController.h"

namespace qv {

namespace {
constexpr float runBaseKph = 50.0f;      // run seconds = (top speed - speed + 50) / 50 + 1
constexpr float runMinSeconds = 1.0f;
constexpr float pauseMaxSeconds = 1.0f;
}  // namespace

// Opponents wander across the road, one random target after another, for as long as they live.
// The faster a car runs against its top speed, the quicker it changes lanes. Before the launch
// a run ends at once, so the routine only pauses and retries.
Routine CarController::AIMove() {
    for (;;) {
        const float start = container ? container->localPosition.x : 0.0f;
        const float target = Random::Range(-lateralLimit, lateralLimit);
        Ramp run((maxSpeed - overallSpeed_ + runBaseKph) / runBaseKph + runMinSeconds);
        while (!run.done() && overallSpeed_ > 0 && canControl_) {
            run.Step(Time::deltaTime());
            if (container) container->localPosition.x = Lerp(start, target, run.value());
            co_await NextFrame();
        }
        co_await Seconds(Random::Range(0.0f, pauseMaxSeconds));
    }
}

}  // namespace qv
