// A drag on a settings slider through the whole game headless: every frame of the drag moves
// the value, which goes to the mixer and is stored (written, enciphered, put in the preference
// store and read back). A frame of it must stay far below a visible frame (16.7 ms at 60 Hz).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "RaceStart.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "frontend/UIManager.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

constexpr int kMenuScene = 0;
constexpr double kVisibleFrameMs = 1000.0 / 60.0;

std::unique_ptr<GameSession>& Session() {
    static std::unique_ptr<GameSession> session;
    return session;
}

void CloseSession() { Session().reset(); }

// The menu of a 2400 x 1080 phone with the settings screen up; null if the game cannot start.
GameSession* SettingsShown() {
    std::unique_ptr<GameSession>& session = Session();
    if (session) return session.get();
    session = std::make_unique<GameSession>(GameSessionOptions{.width = 2400, .height = 1080});
    if (!session->ok() || !session->Load(kMenuScene)) return nullptr;
    // A returning player: a newcomer's menu goes straight to the tutorial.
    SaveManager::instance->state->showTutorial = false;
    SaveManager::instance->UpdateState();
    if (!session->Load(kMenuScene)) return nullptr;
    session->Frames(2);
    if (!UIManager::instance) return nullptr;
    UIManager::instance->ShowSettings();
    session->Frames(1);
    return session.get();
}

void BM_SettingsSliderDragFrame(benchmark::State& state) {
    GameSession* session = SettingsShown();
    Slider* slider = session ? session->systems().ui.Find<Slider>("Menu/SettingsGo/Left/SoundRow/Controls/VolSlider")
                             : nullptr;
    if (!slider) {
        state.SkipWithError("the settings screen did not come up");
        return;
    }
    const UiRect r = slider->gameObject->GetComponent<RectTransform>()->screenRect();
    const float y = r.y + r.height / 2;
    session->input().InjectMouse({r.x + r.width / 2, y}, true);
    session->Frames(1);
    int step = 0;
    int stores = 0;
    std::string stored = PlayerPrefs::GetString(SaveManager::storeKey);
    for (auto _ : state) {
        // Back and forth over the middle of the slider, so that every frame changes the value.
        const float x = r.x + r.width * (0.3f + 0.4f * static_cast<float>(step++ % 2));
        session->input().InjectMouse({x, y}, true);
        session->Frames(1);
        state.PauseTiming();
        std::string now = PlayerPrefs::GetString(SaveManager::storeKey);
        stores += now != stored ? 1 : 0;
        stored = std::move(now);
        state.ResumeTiming();
    }
    session->input().InjectMouse({r.x, y}, false);
    session->Frames(1);
    state.counters["storedShare"] = static_cast<double>(stores) / static_cast<double>(state.iterations());
    state.counters["visibleFrameMs"] = kVisibleFrameMs;
}
BENCHMARK(BM_SettingsSliderDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

int main(int argc, char** argv) { return qv::racebench::RunBenchmarks(argc, argv, qv::CloseSession); }
