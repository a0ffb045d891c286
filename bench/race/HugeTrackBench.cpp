// Loading a track far larger than any the game ships: the authored Green Valley with its
// items repeated along the road until there are N of them. The file is read and checked, then
// the race scene is built and set going, as a run that starts in it would; the benchmark's
// fitted complexity shows whether the load grows linearly with the number of items.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "scenes/GameData.h"
#include "scenes/GameSession.h"
#include "scenes/TrackData.h"
#include "scenes/race/RaceSceneBuilder.h"

namespace qv {
namespace {

constexpr int kBaseScene = 2;        // Green Valley
constexpr int kHugeScene = 1001;     // registered here
constexpr float kFirstItemDistance = 100;   // path units; clear of the grid
constexpr float kFinishMargin = 50;         // path units left before the finish line

// The base track's items spread evenly from the start to just before the finish.
TrackData HugeTrack(const TrackData& base, size_t items) {
    TrackData track = base;
    track.items.clear();
    track.items.reserve(items);
    const float span = base.finishDistance - kFinishMargin - kFirstItemDistance;
    for (size_t i = 0; i < items; ++i) {
        TrackItem item = base.items[i % base.items.size()];
        item.distance = kFirstItemDistance + span * static_cast<float>(i) / static_cast<float>(items);
        track.items.push_back(item);
    }
    return track;
}

std::string WriteTrack(const TrackData& track) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qv-huge-track-" + std::to_string(::getpid()) + ".json")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << TrackToJson(track);
    return path;
}

void BM_LoadHugeTrack(benchmark::State& state) {
    GameSession session;
    const SceneListing* base = GameData::current() ? GameData::current()->Find(kBaseScene) : nullptr;
    if (!session.ok() || !base || base->track.items.empty()) {
        state.SkipWithError(("the game does not start: " + session.error()).c_str());
        return;
    }
    const std::string file = WriteTrack(HugeTrack(base->track, static_cast<size_t>(state.range(0))));
    auto listing = std::make_shared<SceneListing>(*base);
    session.world().RegisterScene(kHugeScene, "Huge", [listing](Scene& scene) { BuildRaceScene(scene, *listing); });
    for (auto _ : state) {
        std::string error;
        std::optional<TrackData> track = LoadTrack(file, error);
        if (!track) {
            state.SkipWithError(error.c_str());
            break;
        }
        listing->track = std::move(*track);
        if (!session.Load(kHugeScene)) {
            state.SkipWithError("the huge track does not build");
            break;
        }
        session.Frames(1);
        state.PauseTiming();
        session.Load(0);  // the big scene goes while the clock is stopped
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadHugeTrack)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
