// One drawn frame of a running race at 1280 x 720, through the whole game and SDL's
// offscreen driver: the race's logic, the scene, the race screen and the present, with what
// the render system counted for the frame.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "race/flow/RaceManager.h"
#include "scenes/GameSession.h"
#include "RaceStart.h"

namespace qv {
namespace {

using racebench::Racing;
using racebench::StartRace;

constexpr int kRaceScene = 2;  // Green Valley: the player and 5 opponents
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<GameSession>& SharedSession() {
    static std::unique_ptr<GameSession> session;
    return session;
}

GameSession* OpenSession(benchmark::State& state) {
    std::unique_ptr<GameSession>& session = SharedSession();
    if (!session) {
        GameSessionOptions options;
        options.autoplay = true;
        options.draw = true;
        options.width = kWidth;
        options.height = kHeight;
        session = std::make_unique<GameSession>(options);
    }
    if (!session->ok() || !session->systems().render()) {
        state.SkipWithError(session->ok() ? "cannot draw: no render system" : session->error().c_str());
        return nullptr;
    }
    return session.get();
}

// The whole frame, waiting for the GL to finish it, so the time is what the frame costs.
void BM_DrawnRaceFrame(benchmark::State& state) {
    GameSession* session = OpenSession(state);
    if (!session) return;
    if (!Racing() && !StartRace(state, *session, kRaceScene)) return;
    long restarts = 0;
    for (auto _ : state) {
        session->Frames(1);
        glFinish();
        if (!Racing()) {
            state.PauseTiming();
            if (!StartRace(state, *session, kRaceScene)) break;
            ++restarts;
            state.ResumeTiming();
        }
    }
    if (state.error_occurred()) return;
    const RenderStats& stats = session->systems().render()->stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshesDrawn"] = stats.meshesDrawn;
    state.counters["meshesCulled"] = stats.meshesCulled;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["cameras"] = stats.cameras;
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["framesPerSecond"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawnRaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
    return qv::racebench::RunBenchmarks(argc, argv, [] { qv::SharedSession().reset(); });
}
