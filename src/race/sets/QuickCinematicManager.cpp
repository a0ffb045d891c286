#include "race/sets/QuickCinematicManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "state/SaveManager.h"

namespace qv {

void QuickCinematicManager::OnEnable() {
    if (cinematics.empty()) return;
    const int level = SaveManager::instance ? SaveManager::instance->state->quickplayLevel : 0;
    ShowSet(static_cast<size_t>(ChooseIndex(level, static_cast<int>(cinematics.size()))));
}

// A count of races past the sets draws one at random; so does a negative count, which only a
// damaged record holds, with a warning.
int QuickCinematicManager::ChooseIndex(int quickplayLevel, int setCount) {
    if (quickplayLevel < 0) {
        Log::WarningOnce("player record: quickplayLevel is " + std::to_string(quickplayLevel) +
                         ", below 0; the race's cinematic set is drawn at random");
    } else if (quickplayLevel < setCount) {
        return quickplayLevel;
    }
    return Random::Range(0, setCount);
}

void QuickCinematicManager::ShowSet(size_t index) {
    for (GameObject* set : cinematics) {
        if (set) set->SetActive(false);
    }
    if (cinematics[index]) cinematics[index]->SetActive(true);
    if (index < skyboxes.size()) RenderSettings::skybox = skyboxes[index];
    if (rockMat && index < rockMatColors.size()) rockMat->color = rockMatColors[index];
}

}  // namespace qv
