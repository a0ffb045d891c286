// One frame of the menu as a returning player sees it, headless: the frame's logic (the
// behaviours, the back key, the layouts that follow the screen) and the UI layout of every
// widget, which a drawn frame would do too. A frame of the display is 16.7 ms; the menu must
// stay far below it to leave the drawing its time.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/ui/UiSystem.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

std::unique_ptr<GameSession> HomeSession(int width, int height) {
    auto session = std::make_unique<GameSession>(GameSessionOptions{.width = width, .height = height});
    if (!session->ok() || !session->Load(0)) return nullptr;
    SaveManager::instance->state->showTutorial = false;
    SaveManager::instance->state->coins = 1234567;
    SaveManager::instance->UpdateState();
    session->Load(0);
    session->Frames(30);
    return session;
}

// A frame of home: the frame loop with the layout of every widget laid out fresh each frame.
void BM_MenuHomeFrame(benchmark::State& state) {
    auto session = HomeSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!session) {
        state.SkipWithError("the menu did not start");
        return;
    }
    for (auto _ : state) {
        session->Frames(1);
        session->systems().ui.Layout();
    }
    state.SetLabel("frame + layout");
}
BENCHMARK(BM_MenuHomeFrame)->Args({1920, 1080})->Args({1080, 2400})->Unit(benchmark::kMicrosecond);

// Loading the menu again and its first frame, for a returning player: the last menu's teardown,
// the build (home only; the other screens make their contents when first shown), the first
// enable, which reads the record, and the frame. The process's own start is not in it: that is
// bench/startup/startup.sh.
void BM_MenuLoad(benchmark::State& state) {
    auto session = HomeSession(1920, 1080);
    if (!session) {
        state.SkipWithError("the menu did not start");
        return;
    }
    for (auto _ : state) {
        session->Load(0);
        session->Frames(1);
    }
}
BENCHMARK(BM_MenuLoad)->Unit(benchmark::kMicrosecond);

// Switching screens every frame, with the quit question up: the most a frame of the menu does.
void BM_MenuSwitchScreensFrame(benchmark::State& state) {
    auto session = HomeSession(1920, 1080);
    if (!session) {
        state.SkipWithError("the menu did not start");
        return;
    }
    PopupManager::instance->ShowQuitPopup();
    bool home = true;
    for (auto _ : state) {
        home ? UIManager::instance->ShowCareer() : UIManager::instance->ShowHome();
        home = !home;
        session->Frames(1);
        session->systems().ui.Layout();
    }
}
BENCHMARK(BM_MenuSwitchScreensFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
