/*
 * Handles the customize menu: a click records the option on the garage manager, then opens the
 * paint or modifier panel, and a part also poses the car and camera. The pose stops the turntable,
 * which stays still until ResetCam starts it again.
 */
#include "frontend/GarageCustomizeSelectorGo.h"

#include "engine/core/GameObject.h"
#include "frontend/GarageCamMove.h"
#include "frontend/GarageManager.h"
#include "frontend/MenuCalls.h"
#include "fx/Rotator.h"

namespace qv {

namespace {

// Guards the per-option lists, which may hold fewer entries than there are options.
template <class T>
bool Has(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void GarageCustomizeSelectorGo::OnEnable() { menu::LogEvent("Customize Car Screen"); }

// The option is set before the panel shows, so the modifier panel builds its buttons for it.
void GarageCustomizeSelectorGo::OnClickCustomizeOption(int index) {
    menu::PlayClick();
    if (!garageManager) return;
    garageManager->customizeOptionSelected = index;
    if (index == paintOption) {
        garageManager->ShowPaintGo();
        return;
    }
    garageManager->ShowModifierGo();
    if (index > 0) PoseFor(index);
}

void GarageCustomizeSelectorGo::PoseFor(int index) {
    // The spin stops first, or it would turn the platform away from the angle set next.
    if (rotator) rotator->SetEnabled(false);
    if (rotatePlatform && Has(platformRot, index)) rotatePlatform->SetLocalEulerAngles(platformRot[index]);
    // The camera moves only when both its position and its angle exist for this option.
    if (Has(camPos, index) && Has(camRot, index)) MoveCam(camPos[index], camRot[index]);
}

// The platform keeps the angle it has and turns on from there.
void GarageCustomizeSelectorGo::ResetCam() {
    MoveCam(glm::vec3(0), glm::vec3(0));
    if (rotator) rotator->SetEnabled(true);
}

void GarageCustomizeSelectorGo::MoveCam(glm::vec3 position, glm::vec3 euler) {
    if (camMove) {
        camMove->MoveTo(position, euler);
    } else if (camTransform) {
        camTransform->localPosition = position;
        camTransform->SetLocalEulerAngles(euler);
    }
}

void GarageCustomizeSelectorGo::OnClickBack() {
    menu::PlayClick();
    if (garageManager) garageManager->ShowStatsGo();
}

}  // namespace qv
