#pragma once

#include <cstdint>

#include "engine/app/FrameLoop.h"
#include "engine/core/World.h"

namespace qv {

struct HarnessOptions {
    double fixedStep = 1.0 / 60.0;  // seconds a frame
    uint64_t seed = 1;
};

// Runs the engine without a window on a fixed step, for tests and headless runs.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});

    World& world() { return world_; }
    FrameLoop& loop() { return loop_; }
    double fixedStep() const { return options_.fixedStep; }

    void Frames(int count);
    // Steps whole frames until at least that much real (unscaled) time has passed.
    void Seconds(double realSeconds);
    // Builds a registered scene at once, as the first load of a run does.
    bool LoadNow(int buildIndex);

private:
    HarnessOptions options_;
    World world_;
    FrameLoop loop_;
};

}  // namespace qv
