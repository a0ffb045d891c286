// One frame of home while 32 analytics posts hang on a server that accepts them and never
// answers, beside the same frame with none open (a server that answers at once). The posts
// are polled every frame, so the two must not differ by anything a player could see (a frame
// of the display is 16.7 ms).
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "LoopbackReceiver.h"
#include "engine/core/Log.h"
#include "scenes/GameSession.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

using Mode = test::LoopbackReceiver::Mode;

// Steps frames until the logger has `open` posts in flight and the receiver has read them all.
bool Settle(GameSession& session, const test::LoopbackReceiver& receiver, size_t open) {
    HttpPoster& poster = CustomAnalytics::instance->poster();
    for (int i = 0; i < 2000; ++i) {
        session.Frames(1);
        const size_t read = receiver.bodies().size();
        if (poster.inFlight() == open && (open == 0 || static_cast<size_t>(receiver.held()) >= open)) return read > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void BM_HomeFrameWithPostsInFlight(benchmark::State& state) {
    const size_t open = static_cast<size_t>(state.range(0));
    Log::SetQuiet(true);
    test::LoopbackReceiver receiver(open > 0 ? Mode::NeverAnswers : Mode::Answers);
    GameSessionOptions options;
    options.analyticsHost = receiver.url();
    auto session = std::make_unique<GameSession>(options);
    if (!session->ok() || !session->Load(0)) {
        state.SkipWithError("the menu did not start");
        return;
    }
    SaveManager::instance->state->showTutorial = false;
    SaveManager::instance->UpdateState();
    session->Load(0);
    session->Frames(30);
    const size_t already = CustomAnalytics::instance->poster().inFlight();
    for (size_t i = already; i < open; ++i) CustomAnalytics::instance->LogEvent("Home Screen");
    if (!Settle(*session, receiver, open)) {
        state.SkipWithError("the posts did not settle");
        return;
    }
    for (auto _ : state) session->Frames(1);
    state.counters["inFlight"] = static_cast<double>(CustomAnalytics::instance->poster().inFlight());
    Log::SetQuiet(false);
}
BENCHMARK(BM_HomeFrameWithPostsInFlight)->Arg(0)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
