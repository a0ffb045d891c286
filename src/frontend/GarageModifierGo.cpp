/*
 * Fills the panel's slots with the variants of the part chosen in the selector and applies a click
 * to the garage car. OptionList is the common source: SetButtons shows a slot for each of its
 * entries, and PutOn relies on it to reject an option without variants before drawing and storing.
 * Option and car are read from the garage manager on each call, so the manager must hold the
 * current ones before the panel is enabled.
 */
#include "frontend/GarageModifierGo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/GarageManager.h"
#include "frontend/GarageModifierButton.h"
#include "frontend/MenuCalls.h"
#include "garage/GenericCarModifiers.h"
#include "state/SaveState.h"

namespace qv {

namespace {

// The numbers match customizeOptionSelected, from 1 up to roofVents at 7. Paint is 0 and has no
// variants, so it falls to the default cases.
enum Option { headLights = 1, rearLights, bodyTop, spoilers, wheels, rims, roofVents };

using MeshList = std::vector<std::shared_ptr<Mesh>>;

// The shared parts' lists start their buttons at slot 0; the car's own lists, and wheels and
// rims, leave slot 0 empty and start at slot 1.
bool FromSlotZero(int option) { return option == spoilers || option == roofVents; }

// An index outside the list leaves the slot's present mesh. The light lists depend on this: they
// are indexed by the spoiler's or vent's number and need not be equally long.
void Draw(MeshRenderer* slot, const MeshList& list, int index) {
    if (slot && index >= 0 && index < static_cast<int>(list.size())) slot->mesh = list[static_cast<size_t>(index)];
}

void Store(std::vector<int32_t>& array, int c, int index) {
    if (c >= 0 && c < static_cast<int>(array.size())) array[static_cast<size_t>(c)] = index;
}

}  // namespace

void GarageModifierGo::OnEnable() {
    saveState = menu::Record();
    SetButtons();
    menu::LogEvent("Modify Car Screen");
}

void GarageModifierGo::OnDisable() { StopAllRoutines(); }

// Lights and top bodies come from the shown car's own properties, the other four parts from the
// shared set. The result points into that data, so use it at once and don't keep it.
const MeshList* GarageModifierGo::OptionList(int option) const {
    if (!garageManager) return nullptr;
    const CarProperties& car = garageManager->carProperties;
    const CarModifiers* shared = garageManager->genericCarModifiers ? &garageManager->genericCarModifiers->carModifiers
                                                                    : nullptr;
    switch (option) {
        case headLights: return &car.headlight;
        case rearLights: return &car.rearlight;
        case bodyTop: return &car.bodyTopMesh;
        case spoilers: return shared ? &shared->spoiler : nullptr;
        case wheels: return shared ? &shared->wheel : nullptr;
        case rims: return shared ? &shared->rim : nullptr;
        case roofVents: return shared ? &shared->roofvent : nullptr;
        default: return nullptr;
    }
}

// All slots are hidden first, so a part with fewer variants shows no leftovers of the previous
// one. Three rear lights then fill slots 1 to 3 and three spoilers slots 0 to 2, both labelled 1
// to 3.
void GarageModifierGo::SetButtons() {
    for (GarageModifierButton* b : garageModifierButtons) {
        if (b) b->gameObject->SetActive(false);
    }
    if (!garageManager) return;
    const int option = garageManager->customizeOptionSelected;
    const MeshList* list = OptionList(option);
    if (!list) return;
    const size_t first = FromSlotZero(option) ? 0 : 1;
    for (size_t k = 0; k < list->size(); ++k) ShowSlot(first + k, static_cast<int>(k));
}

// Variants beyond the last slot are dropped here, and an unassigned slot is skipped with its
// variant.
void GarageModifierGo::ShowSlot(size_t slot, int index) {
    if (slot >= garageModifierButtons.size() || !garageModifierButtons[slot]) return;
    GarageModifierButton* b = garageModifierButtons[slot];
    b->index = index;
    if (b->label) b->label->text = std::to_string(index + 1);
    b->gameObject->SetActive(true);
}

void GarageModifierGo::OnClickSelectModifier(int index) {
    menu::PlayClick();
    if (!garageManager) return;
    PutOn(garageManager->customizeOptionSelected, index);
    menu::StoreRecord();
    // Fetched again because storing reads the record back and may leave another object in place.
    saveState = menu::Record();
}

// Straight onto the garage car's slots: no refresh, so the top body keeps its tint and finish.
void GarageModifierGo::PutOn(int option, int index) {
    SaveState* save = menu::Record();
    const MeshList* list = OptionList(option);
    if (!save || !list) return;
    GarageManager& g = *garageManager;
    const int c = g.carSelected;
    // Gives the reference something to bind to when there are no shared parts. The cases that read
    // it are not reached then, since OptionList has already returned null for them.
    static const CarModifiers none;
    const CarModifiers& shared = g.genericCarModifiers ? g.genericCarModifiers->carModifiers : none;
    switch (option) {
        case headLights: Draw(g.headlight, *list, index); Store(save->carHeadLightSelected, c, index); break;
        case rearLights: Draw(g.rearlight, *list, index); Store(save->carRearLightSelected, c, index); break;
        case bodyTop: Draw(g.bodyTopMesh, *list, index); Store(save->carBodyTopSelected, c, index); break;
        case spoilers:
            Draw(g.spoiler, shared.spoiler, index);
            Draw(g.spoilerLight, shared.spoilerLight, index);
            Store(save->carSpoilerSelected, c, index);
            break;
        case wheels:
            for (MeshRenderer* w : g.wheel) Draw(w, shared.wheel, index);
            Store(save->carWheelSelected, c, index);
            break;
        case rims:
            for (MeshRenderer* r : g.rim) Draw(r, shared.rim, index);
            Store(save->carRimSelected, c, index);
            break;
        case roofVents:
            Draw(g.roofvent, shared.roofvent, index);
            Draw(g.roofventLight, shared.roofventLight, index);
            Store(save->carRoofVentSelected, c, index);
            break;
        default: break;
    }
}

void GarageModifierGo::OnClickBack() {
    menu::PlayClick();
    if (garageManager && garageManager->garageCustomizeSelector) garageManager->garageCustomizeSelector->ResetCam();
    if (garageManager) garageManager->ShowCustomizeSelectorGo();
}

}  // namespace qv
