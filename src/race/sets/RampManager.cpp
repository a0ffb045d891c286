/*
 * Activates all ramps before hiding the drawn one, so the ramp removed last time returns; drawing
 * a null entry removes none.
 */
#include "race/sets/RampManager.h"

#include "engine/core/Random.h"

namespace qv {

void RampManager::OnEnable() {
    if (ramps.empty()) return;
    for (GameObject* ramp : ramps) {
        if (ramp) ramp->SetActive(true);
    }
    GameObject* removed = ramps[static_cast<size_t>(Random::Range(0, static_cast<int>(ramps.size())))];
    if (removed) removed->SetActive(false);
}

}  // namespace qv
