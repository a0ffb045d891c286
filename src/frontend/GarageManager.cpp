/*
 * Runs the garage screen: enabling it swaps the menu camera for the 3D stage, and
 * CheckCarProperties then chooses a car, fills in its figures, dresses the model and stores the
 * choice. The arrows only move an index and go through that same path. The four panels replace one
 * another, because each Show method switches them all off before turning its own on.
 */
#include "frontend/GarageManager.h"

#include <algorithm>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "garage/GarageAssets.h"
#include "garage/PaintFinish.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Clamped, so a car beyond the full mark simply shows a full bar.
void SetFill(Image* bar, float fraction) {
    if (bar) bar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace

// Without a precision, to_chars writes the fewest digits that still identify the value: 2.5 gives
// "2.5" and 300 gives "300". Text that does not fit the buffer becomes "0".
std::string GarageManager::Figure(float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

int GarageManager::CarCount() const {
    return garageAssets && garageAssets->cars ? static_cast<int>(garageAssets->cars->carPropertiesScriptables.size())
                                              : 0;
}

void GarageManager::OnEnable() {
    menu::SetActive(garageStage, true);
    if (menuCamera) menuCamera->SetEnabled(false);
    // Comes before the asset check, so the stats panel is up even when the assets cannot be taken.
    ShowStatsGo();
    if (!TakeAssets()) return;
    // False means starting from the stored car rather than from the index the arrows moved.
    CheckCarProperties(false);
    const bool mobile = menu::IsMobile();
    for (GameObject* go : mobileGos) menu::SetActive(go, mobile);
    menu::LogEvent("Garage Screen");
}

// The stage is in the 3D world, not on the screen's canvas, so it leaves with the screen here.
void GarageManager::OnDisable() {
    menu::SetActive(garageStage, false);
    if (menuCamera) menuCamera->SetEnabled(true);
    StopAllRoutines();
}

void GarageManager::CheckCarProperties(bool garageSelect) {
    if (!TakeAssets()) return;
    if (carAnim) carAnim->SetTrigger(changeTrigger);
    ChooseCar(garageSelect);
    // If the car cannot be taken, the method ends before the figures, the dressing and the save,
    // so the stored carSelected is not overwritten.
    if (!TakeCar(carSelected)) return;
    ShowFigures();
    DressGarageCar();
    ShowArrows();
    saveState->carSelected = carSelected;
    menu::StoreRecord();
    menu::SetActive(customizeBtnGo, true);
}

// A requested exclusive car comes first, then the index moved by the arrows, then the stored car.
// The first and last cases also set carIndexSelected, so the next step counts from the car on
// show.
void GarageManager::ChooseCar(bool garageSelect) {
    if (saveState->showExclusiveInGarage) {
        carIndexSelected = carSelected = saveState->showExCarIndex;
        // Cleared so the request serves once; otherwise each later call, the arrows' included,
        // would come back to this car.
        saveState->showExclusiveInGarage = false;
    } else if (garageSelect) {
        carSelected = carIndexSelected;
    } else {
        carIndexSelected = carSelected = saveState->carSelected;
    }
}

void GarageManager::ShowFigures() {
    const CarProperties& p = carProperties;
    SetText(carNameText, p.name);
    SetText(maxSpeedText, Figure(p.maxSpeed) + " KPH");
    SetText(accelerationText, Figure(p.acceleration) + " SEC.");
    SetText(nitroText, Figure(p.nitro) + " SEC.");
    // The same handlingShown is added for the bar below, so the text and the bar agree.
    SetText(handlingText, Figure(p.handling + handlingShown) + " G");
    SetFill(maxSpeedFillBar, p.maxSpeed / maxSpeedFull);
    // Fewer seconds are better, so this bar runs the other way: if accelerationEmpty were 10, a
    // car taking 3 seconds would fill (10 - 3) / 10 = 0.7, and one taking 10 seconds nothing.
    SetFill(accelerationFillBar, (accelerationEmpty - p.acceleration) / accelerationEmpty);
    SetFill(nitroFillBar, p.nitro / nitroFull);
    SetFill(handlingFillBar, (p.handling + handlingShown) / handlingSpan);
}

// The garage's own dressing: the top body is tinted before the finish, and an exclusive car
// takes no finish at all, so its top keeps the authored tint as it is.
void GarageManager::DressGarageCar() {
    const int c = carSelected;
    // The stored colours may be fewer than the cars; a car without an entry skips this step.
    if (c < static_cast<int>(saveState->carColorSelected.size())) SetPaintColor(saveState->carColorSelected[c]);
    DrawStoredLook(c);
    GiveShownMaterials();
    TintTop(bodyTopMesh);
    if (!carProperties.isExclusive) {
        const int finish = Stored(saveState->carMaterialSelected, c);
        ApplyFinish(finish);
        if (bodyTopMesh) PaintFinish::Apply(*bodyTopMesh->material(), finish);
    }
    FitToCar();
}

void GarageManager::ShowArrows() {
    // With five cars, car 0 shows only the next arrow and car 4 only the previous one. Step does
    // not check its index, so it relies on these arrows being hidden at the ends.
    menu::SetActive(prevBtnGo, carSelected > 0);
    menu::SetActive(nextBtnGo, carSelected < CarCount() - 1);
}

void GarageManager::Step(int by) {
    menu::PlayClick();
    carIndexSelected += by;
    // True keeps the index just stepped; false would go back to the stored car.
    CheckCarProperties(true);
    ShowStatsGo();
    // Undoes a camera pose made for a part and lets the turntable spin again for the new car.
    if (garageCustomizeSelector) garageCustomizeSelector->ResetCam();
}

void GarageManager::OnClickNext() { Step(1); }

void GarageManager::OnClickPrev() { Step(-1); }

void GarageManager::OnClickCustomize() {
    menu::PlayClick();
    ShowCustomizeSelectorGo();
}

void GarageManager::OnClickPaint() {
    menu::PlayClick();
    ShowPaintGo();
}

void GarageManager::OnClickModifier() {
    menu::PlayClick();
    if (carAnim) carAnim->SetTrigger(changeTrigger);
    ShowModifierGo();
}

void GarageManager::OnClickBack() {
    // OnEnable does not reset the camera, so a part's pose is undone on the way out.
    if (garageCustomizeSelector) garageCustomizeSelector->ResetCam();
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowHome();
}

void GarageManager::DisableAllUIBoxes() {
    for (GameObject* panel : {statsGo, customizeSelectorGo, paintGo, modifierGo}) menu::SetActive(panel, false);
}

void GarageManager::ShowStatsGo() {
    DisableAllUIBoxes();
    menu::SetActive(statsGo, true);
}

void GarageManager::ShowCustomizeSelectorGo() {
    DisableAllUIBoxes();
    menu::SetActive(customizeSelectorGo, true);
}

void GarageManager::ShowPaintGo() {
    DisableAllUIBoxes();
    menu::SetActive(paintGo, true);
}

// The customize selector sets customizeOptionSelected before calling this, while OnClickModifier
// leaves the option as it was.
void GarageManager::ShowModifierGo() {
    DisableAllUIBoxes();
    menu::SetActive(modifierGo, true);
}

}  // namespace qv
