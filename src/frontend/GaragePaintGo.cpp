/*
 * Turns each paint choice into an entry of the record for the selected car, then has the garage
 * redraw from that record. Presets and sliders both become a selection text through
 * CarColorSelection and share StorePaint, while a finish is stored as a number. Both paths end in
 * StoreAndShow.
 */
#include "frontend/GaragePaintGo.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "frontend/GarageManager.h"
#include "frontend/MenuCalls.h"
#include "garage/CarColorSelection.h"
#include "garage/GarageAssets.h"
#include "garage/PaintFinish.h"
#include "state/SaveState.h"

namespace qv {

namespace {

// A missing slider counts as a channel at zero.
float Value(const Slider* slider) { return slider ? slider->value() : 0.0f; }

// The car's entry of a per-car array, or null when the record has none for it.
template <class T>
T* Entry(std::vector<T>& array, int c) {
    return c >= 0 && c < static_cast<int>(array.size()) ? &array[static_cast<size_t>(c)] : nullptr;
}

}  // namespace

void GaragePaintGo::Start() {
    if (!GarageAssets::instance) return;
    const std::vector<glm::vec4>& presets = GarageAssets::instance->presetCarColors;
    // Stops at the shorter list, so surplus buttons keep their own colour.
    for (size_t k = 0; k < colorImgs.size() && k < presets.size(); ++k) {
        if (colorImgs[k]) colorImgs[k]->color = presets[k];
    }
}

void GaragePaintGo::OnEnable() { menu::LogEvent("Paint Car Screen"); }

void GaragePaintGo::OnClickPresetColors(int index) {
    menu::PlayClick();
    StorePaint(CarColorSelection::Preset(index));
}

void GaragePaintGo::OnSliderValueChange() {
    StorePaint(CarColorSelection::Custom(Value(rSlider), Value(gSlider), Value(bSlider)));
}

void GaragePaintGo::OnClickMaterial(int index) {
    menu::PlayClick();
    SaveState* save = menu::Record();
    // A number that names no finish is not written, though the refresh below still runs.
    if (save && garageManager && index >= 0 && index < PaintFinish::finishCount) {
        if (int32_t* finish = Entry(save->carMaterialSelected, garageManager->carSelected)) *finish = index;
    }
    StoreAndShow();
}

void GaragePaintGo::OnClickBack() {
    menu::PlayClick();
    if (garageManager) garageManager->ShowCustomizeSelectorGo();
}

void GaragePaintGo::StorePaint(const std::string& selection) {
    SaveState* save = menu::Record();
    if (!save || !garageManager) return;
    if (std::string* paint = Entry(save->carColorSelected, garageManager->carSelected)) *paint = selection;
    StoreAndShow();
}

// The entry must be written before this call, as the refresh dresses the car from the record and
// not from the panel.
void GaragePaintGo::StoreAndShow() {
    menu::StoreRecord();
    if (garageManager) garageManager->CheckCarProperties(true);
}

}  // namespace qv
