#include "engine/app/Harness.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace qv {

// Each harness is a run of its own: a warning given once per run is given again in it.
Harness::Harness(HarnessOptions options) : options_(options), loop_(world_) {
    Random::InitState(options_.seed);
    Log::ForgetWarnings();
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) loop_.Step(options_.fixedStep);
}

void Harness::Seconds(double realSeconds) {
    Frames(static_cast<int>(std::ceil(realSeconds / options_.fixedStep - 1e-9)));
}

bool Harness::LoadNow(int buildIndex) {
    if (!world_.RequestLoad(buildIndex)) return false;
    world_.LoadPendingScene();
    return true;
}

}  // namespace qv
