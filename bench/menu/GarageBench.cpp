// The garage's two busiest moments, headless: a refresh (an arrow press: the figures, the
// dressing of the car on show and the store of the record) and one step of a colour slider
// (the paint text written, the record stored and the car dressed again), which a drag repeats
// every frame. Both must stay far below a 16.7 ms frame to leave the drawing its time.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/ui/Slider.h"
#include "frontend/GarageManager.h"
#include "frontend/GaragePaintGo.h"
#include "frontend/UIManager.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

struct Garage {
    std::unique_ptr<GameSession> session;
    GarageManager* garage = nullptr;
};

Garage OpenGarage() {
    Garage g;
    g.session = std::make_unique<GameSession>();
    if (!g.session->ok() || !g.session->Load(0)) return {};
    SaveManager::instance->state->showTutorial = false;
    SaveManager::instance->UpdateState();
    g.session->Load(0);
    g.session->Frames(2);
    UIManager::instance->ShowGarage();
    g.session->Frames(2);
    GameObject* go = g.session->systems().ui.Find("Menu/Screens/GarageGo");
    g.garage = go ? go->GetComponent<GarageManager>() : nullptr;
    return g;
}

// Browsing back and forth between two neighbouring cars.
void BM_GarageRefresh(benchmark::State& state) {
    Garage g = OpenGarage();
    if (!g.garage) {
        state.SkipWithError("the garage did not open");
        return;
    }
    bool forward = true;
    for (auto _ : state) {
        forward ? g.garage->OnClickNext() : g.garage->OnClickPrev();
        forward = !forward;
    }
    state.SetLabel("arrow press: figures, dressing, store");
}
BENCHMARK(BM_GarageRefresh)->Unit(benchmark::kMicrosecond);

// A drag along the red slider, one value change a step.
void BM_GarageSliderStep(benchmark::State& state) {
    Garage g = OpenGarage();
    if (!g.garage) {
        state.SkipWithError("the garage did not open");
        return;
    }
    g.garage->ShowPaintGo();
    auto* paint = g.garage->paintGo->GetComponent<GaragePaintGo>();
    float red = 0;
    for (auto _ : state) {
        red = red >= 1 ? 0 : red + 0.01f;
        paint->rSlider->SetValue(red);
    }
    state.SetLabel("slider step: paint text, store, dressing");
}
BENCHMARK(BM_GarageSliderStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
