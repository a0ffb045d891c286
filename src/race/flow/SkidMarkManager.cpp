/*
 * Drops a mark at each tyre on every frame of a skid, asking the pool for it by the prefab's name.
 * Each request starts its own routine, so overlapping skids both lay marks.
 */
#include "race/flow/SkidMarkManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ramp.h"
#include "engine/core/Time.h"
#include "fx/ObjectsPooler.h"

namespace qv {

void SkidMarkManager::AddSkidMarks(float duration) { StartRoutine(AddSkidMarksCo(duration)); }

Routine SkidMarkManager::AddSkidMarksCo(float duration) {
    for (Ramp marking(duration); !marking.done();) {
        co_await NextFrame();
        // Stepping before marking means the frame that ends the skid is marked too: half a second
        // at 60 frames a second gives about 30 marks per tyre.
        marking.Step(Time::unscaledDeltaTime());
        AddMark();
    }
}

// A tyre gets no mark when the pool has none to give.
void SkidMarkManager::AddMark() {
    ObjectsPooler* pool = ObjectsPooler::instance;
    if (!pool || !skidMarkGo) return;
    for (Transform* tyre : skidMarkPos) {
        if (!tyre) continue;
        GameObject* mark = pool->InstantiateAndDeactivatePooledObject(skidMarkGo->name, tyre->position(),
                                                                      glm::quat(1, 0, 0, 0), markLifeSeconds);
        if (mark) mark->transform->SetLocalEulerAngles({flatPitchDegrees, 0, 0});
    }
}

}  // namespace qv
