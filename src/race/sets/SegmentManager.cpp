/*
 * Hides all the segments before showing the drawn one, so the previous choice goes away; drawing a
 * null entry shows none.
 */
#include "race/sets/SegmentManager.h"

#include "engine/core/Random.h"

namespace qv {

void SegmentManager::OnEnable() {
    if (objs.empty()) return;
    for (GameObject* segment : objs) {
        if (segment) segment->SetActive(false);
    }
    GameObject* chosen = objs[static_cast<size_t>(Random::Range(0, static_cast<int>(objs.size())))];
    if (chosen) chosen->SetActive(true);
}

}  // namespace qv
