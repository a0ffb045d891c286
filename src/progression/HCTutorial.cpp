/*
 * Sets the hint's opacity afresh on every update: full only while the record's quickplayLevel is 0
 * and the touch field is not pressed, otherwise zero, also without a record.
 */
#include "progression/HCTutorial.h"

#include "engine/ui/FadeGroup.h"
#include "frontend/MenuCalls.h"
#include "race/car/FixedTouchField.h"
#include "state/SaveState.h"

namespace qv {

void HCTutorial::OnEnable() {
    if (tutorialCG) tutorialCG->alpha = 0;
}

void HCTutorial::Update() {
    if (!tutorialCG) return;
    const SaveState* save = menu::Record();
    const bool firstLevel = save && save->quickplayLevel == 0;
    const bool touching = touchField && touchField->Pressed;
    tutorialCG->alpha = firstLevel && !touching ? 1.0f : 0.0f;
}

}  // namespace qv
