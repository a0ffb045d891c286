// The race's logic without drawing, through the whole game headless: one frame of a running
// race with the authored field of 6 cars and with a field of 100, and whole autoplay races
// as a multiple of real time.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/path/TrackPathFollower.h"
#include "race/flow/RaceManager.h"
#include "scenes/GameData.h"
#include "scenes/GameSession.h"
#include "RaceStart.h"
#include "scenes/race/RaceObserver.h"
#include "scenes/race/RaceSceneBuilder.h"

namespace qv {
namespace {

using racebench::Racing;
using racebench::StartRace;

constexpr int kRaceScene = 2;        // Green Valley: the player and 5 opponents
constexpr int kOtherRaceScene = 3;   // Red Canyon
constexpr int kCrowdScene = 1000;    // Green Valley with a field of 100, registered here
constexpr int kCrowdOpponents = 99;
constexpr double kMaxRaceSeconds = 600.0;  // simulated; a race that takes longer has gone wrong

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One game session at a time in a process: the benchmarks share one slot and make a new
// session only when they need a different one.
struct Slot {
    std::string key;
    std::unique_ptr<GameSession> session;
};

Slot& SharedSlot() {
    static Slot slot;
    return slot;
}

void CloseSession() {
    Slot& slot = SharedSlot();
    slot.session.reset();
    slot.key.clear();
}

// Green Valley as authored, with the opponents' lanes repeated across the road (-8 .. 8)
// until there are that many.
const SceneListing* CrowdScene(int opponents) {
    static std::unique_ptr<SceneListing> entry;
    if (entry) return entry.get();
    const GameData* data = GameData::current();
    const SceneListing* base = data ? data->Find(kRaceScene) : nullptr;
    if (!base) return nullptr;
    entry = std::make_unique<SceneListing>(*base);
    entry->index = kCrowdScene;
    entry->name = base->name + " (100 cars)";
    entry->track.opponentLanes.clear();
    for (int i = 0; i < opponents; ++i) entry->track.opponentLanes.push_back(-8.0f + static_cast<float>(i % 9) * 2.0f);
    return entry.get();
}

GameSession* OpenSession(benchmark::State& state, const std::string& key) {
    Slot& slot = SharedSlot();
    if (slot.session && slot.key == key) return slot.session.get();
    CloseSession();
    auto session = std::make_unique<GameSession>(GameSessionOptions{.autoplay = true});
    if (!session->ok()) {
        state.SkipWithError(("the game does not start: " + session->error()).c_str());
        return nullptr;
    }
    if (const SceneListing* crowd = CrowdScene(kCrowdOpponents)) {
        session->world().RegisterScene(crowd->index, crowd->name,
                                       [crowd](Scene& scene) { BuildRaceScene(scene, *crowd); });
    }
    slot.key = key;
    slot.session = std::move(session);
    return slot.session.get();
}

std::vector<float> Distances() {
    std::vector<float> d;
    if (!RaceManager::instance) return d;
    for (const TrackPathFollower* f : RaceManager::instance->pathFollower) d.push_back(f ? f->distanceTravelled : 0.0f);
    return d;
}

// Times single logic frames of a running race. The race goes on from one run of the
// benchmark to the next; when the player reaches the finish it starts again (untimed), so
// every timed frame is a frame of racing.
void RaceFrames(benchmark::State& state, int scene) {
    GameSession* session = OpenSession(state, "race " + std::to_string(scene));
    if (!session) return;
    if (!Racing() && !StartRace(state, *session, scene)) return;
    std::vector<float> before = Distances();
    long restarts = 0;
    for (auto _ : state) {
        session->Frames(1);
        if (!Racing()) {
            state.PauseTiming();
            if (!StartRace(state, *session, scene)) break;
            before = Distances();
            ++restarts;
            state.ResumeTiming();
        }
    }
    const std::vector<float> after = Distances();
    int moving = 0;
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) moving += after[i] > before[i] ? 1 : 0;
    state.counters["cars"] = static_cast<double>(after.size());
    state.counters["carsMoving"] = moving;  // over the frames since the last start
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["framesPerSecond"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}

// The player and the authored 5 opponents.
void BM_RaceFrame6Cars(benchmark::State& state) { RaceFrames(state, kRaceScene); }
BENCHMARK(BM_RaceFrame6Cars)->Unit(benchmark::kMicrosecond);

// The player and 99 opponents on the same track.
void BM_RaceFrame100Cars(benchmark::State& state) { RaceFrames(state, kCrowdScene); }
BENCHMARK(BM_RaceFrame100Cars)->Unit(benchmark::kMicrosecond);

// A whole autoplay race as a headless run has it, from loading the scene to the end of the
// finish screen. The counters give how many times faster than real time it runs: game
// seconds over wall-clock seconds, with and without building the scene.
void BM_WholeRace(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    CloseSession();
    double wall = 0, stepping = 0, game = 0, race = 0, played = 0;
    for (auto _ : state) {
        GameSession session({.autoplay = true});
        if (!session.ok()) {
            state.SkipWithError(("the game does not start: " + session.error()).c_str());
            break;
        }
        const nlohmann::json before = session.Report();
        const double gameAtStart = before["gameSeconds"].get<double>();
        const double playedAtStart = before["realSeconds"].get<double>();
        const auto start = Clock::now();
        if (!session.Load(scene)) {
            state.SkipWithError(("scene " + std::to_string(scene) + " does not load").c_str());
            break;
        }
        const double loaded = Since(start);
        if (!session.RunToEnd(kMaxRaceSeconds)) {
            state.SkipWithError("the race did not come to its end");
            break;
        }
        const double seconds = Since(start);
        state.SetIterationTime(seconds);
        const nlohmann::json report = session.Report();
        if (!report.value("finished", false)) {
            state.SkipWithError(("the player did not finish: " + report.dump()).c_str());
            break;
        }
        wall += seconds;
        stepping += seconds - loaded;
        game += report["gameSeconds"].get<double>() - gameAtStart;
        played += report["realSeconds"].get<double>() - playedAtStart;
        race += report["raceTime"].get<double>();
    }
    if (state.error_occurred()) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["xRealTime"] = game / wall;
    state.counters["xRealTimeRacing"] = game / stepping;  // without building the scene
    // Against the time a person takes to play it, slow motion and the results included.
    state.counters["xPlayTime"] = played / wall;
    state.counters["gameSeconds"] = game / n;
    state.counters["raceSeconds"] = race / n;           // start to the player's finish line
    state.counters["loadSeconds"] = (wall - stepping) / n;
}
BENCHMARK(BM_WholeRace)->Arg(kRaceScene)->Arg(kOtherRaceScene)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace qv

int main(int argc, char** argv) { return qv::racebench::RunBenchmarks(argc, argv, qv::CloseSession); }
