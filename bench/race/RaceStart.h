#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "race/flow/RaceManager.h"
#include "scenes/GameSession.h"

namespace qv::racebench {

// Past the start-camera swoop (2.8 s) and the first push away from the grid.
constexpr double kWarmUpSeconds = 8.0;

inline bool Racing() { return RaceManager::instance && !RaceManager::instance->finishing(); }

// Loads the race and steps it past the start, so the cars are on their way; a benchmark that
// cannot have that is skipped with the reason.
inline bool StartRace(benchmark::State& state, GameSession& session, int scene) {
    if (!session.Load(scene)) {
        state.SkipWithError(("scene " + std::to_string(scene) + " does not load").c_str());
        return false;
    }
    session.Seconds(kWarmUpSeconds);
    if (!Racing()) {
        state.SkipWithError("the race is not running after the start");
        return false;
    }
    return true;
}

// The benchmarks' main: runs what the command line picks, then closes the game the benchmarks
// kept open (before the game's own statics go).
inline int RunBenchmarks(int argc, char** argv, void (*closeGame)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    closeGame();
    benchmark::Shutdown();
    return 0;
}

}  // namespace qv::racebench
