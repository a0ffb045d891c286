/*
 * Dresses a car model from its catalogue entry and the player's record. DressShownCar runs the
 * steps in order: take the shared holders, copy the entry, paint, set meshes, apply the finish,
 * hand out materials, tint the top, fit the parts. Later steps read carProperties, saveState and
 * carMaterial as earlier ones left them. Stored choices pass through Stored, Pick and Draw, so a
 * missing record entry becomes -1, then a null mesh, then a slot left alone.
 */
#include "garage/CarDressing.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "garage/CarColorSelection.h"
#include "garage/GarageAssets.h"
#include "garage/PaintFinish.h"
#include "state/SaveManager.h"

namespace qv {

bool CarDressing::TakeAssets() {
    garageAssets = GarageAssets::instance;
    saveState = SaveManager::instance ? SaveManager::instance->state : nullptr;
    if (garageAssets && garageAssets->cars && saveState) return true;
    Log::Error("car model " + gameObject->name + ": no car catalogue or player record to dress from");
    return false;
}

// A refused index returns before anything is assigned, so the previous car's entry and parts stay
// in place.
bool CarDressing::TakeCar(int index) {
    const auto& cars = garageAssets->cars->carPropertiesScriptables;
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        Log::Warning("car model " + gameObject->name + ": car " + std::to_string(index) + " is not in the catalogue");
        return false;
    }
    carProperties = cars[static_cast<size_t>(index)].carProperties;
    genericCarModifiers = garageAssets->generalCarModifiers;
    return true;
}

// Returns a reference, so the fallback is a static that outlives the call.
const CarModifiers& CarDressing::modifiers() const {
    static const CarModifiers none;
    return genericCarModifiers ? genericCarModifiers->carModifiers : none;
}

// Needs garageAssets from TakeAssets; text that Read turns down leaves the colour alone.
void CarDressing::SetPaintColor(const std::string& selection) {
    if (!carMaterial) return;
    const std::optional<glm::vec4> color =
        CarColorSelection::Read(selection, carProperties.defaultColor, garageAssets->presetCarColors);
    if (color) carMaterial->color = *color;
}

void CarDressing::SetPaintColor(glm::vec4 color) {
    if (carMaterial) carMaterial->color = color;
}

int CarDressing::Stored(const std::vector<int32_t>& array, int i) {
    return i >= 0 && i < static_cast<int>(array.size()) ? array[static_cast<size_t>(i)] : -1;
}

std::shared_ptr<Mesh> CarDressing::Pick(const std::vector<std::shared_ptr<Mesh>>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
    Log::WarningOnce(std::string("car dressing: ") + what + " " + std::to_string(index) + " is not one of the " +
                     std::to_string(list.size()) + " there are; the slot keeps its mesh");
    return nullptr;
}

void CarDressing::Draw(MeshRenderer* slot, const std::shared_ptr<Mesh>& mesh) {
    if (slot && mesh) slot->mesh = mesh;
}

void CarDressing::DrawBodies(const std::shared_ptr<Mesh>& body1, const std::shared_ptr<Mesh>& body2) {
    Draw(body1Mesh, body1);
    Draw(body2Mesh, body2);
}

void CarDressing::DrawTop(const std::shared_ptr<Mesh>& top) { Draw(bodyTopMesh, top); }

// Goes through the virtual DrawBodies and DrawTop, so a variant that overrides them changes this
// look too.
void CarDressing::DrawStoredLook(int i) {
    const SaveState& s = *saveState;
    DrawBodies(carProperties.body1Mesh, carProperties.body2Mesh);
    DrawTop(Pick(carProperties.bodyTopMesh, Stored(s.carBodyTopSelected, i), "body top"));
    Draw(headlight, Pick(carProperties.headlight, Stored(s.carHeadLightSelected, i), "head light"));
    Draw(rearlight, Pick(carProperties.rearlight, Stored(s.carRearLightSelected, i), "rear light"));
    DrawStoredParts(i);
}

void CarDressing::DrawStoredParts(int i) {
    const SaveState& s = *saveState;
    const CarModifiers& m = modifiers();
    const std::shared_ptr<Mesh> tyre = Pick(m.wheel, Stored(s.carWheelSelected, i), "wheel");
    const std::shared_ptr<Mesh> rimMesh = Pick(m.rim, Stored(s.carRimSelected, i), "rim");
    for (size_t k = 0; k < wheel.size(); ++k) {
        Draw(wheel[k], tyre);
        // Rims pair with wheels by position; a model with four wheels and two rims gets rims on
        // the first two only.
        if (k < rim.size()) Draw(rim[k], rimMesh);
    }
    // One stored index serves both the part and its light, so entry k of each light list has to
    // belong to entry k of the part list.
    const int vent = Stored(s.carRoofVentSelected, i), wing = Stored(s.carSpoilerSelected, i);
    Draw(roofvent, Pick(m.roofvent, vent, "roof vent"));
    Draw(roofventLight, Pick(m.roofventLight, vent, "roof vent light"));
    Draw(spoiler, Pick(m.spoiler, wing, "spoiler"));
    Draw(spoilerLight, Pick(m.spoilerLight, wing, "spoiler light"));
}

void CarDressing::ApplyFinish(int finish) {
    if (finish < 0 || finish >= PaintFinish::finishCount) {
        Log::WarningOnce("car dressing: finish " + std::to_string(finish) + " is not one of 0.." +
                         std::to_string(PaintFinish::finishCount - 1) + "; the paint keeps its finish");
        return;
    }
    if (carMaterial) PaintFinish::Apply(*carMaterial, finish);
}

void CarDressing::TintTop(MeshRenderer* renderer) {
    if (!renderer || !carMaterial) return;
    // material() gives the renderer its own copy, so the tint does not reach carMaterial or other
    // renderers sharing it.
    const std::shared_ptr<Material>& own = renderer->material();
    own->color = carProperties.isExclusive ? carProperties.topBodyOverideColor : carMaterial->color;
}

bool CarDressing::DressShownCar(int i, bool storedPaint) {
    if (!TakeAssets()) return false;
    carSelected = i;
    if (!TakeCar(i)) return false;
    if (!storedPaint) {
        SetPaintColor(carProperties.defaultColor);
    } else if (i < static_cast<int>(saveState->carColorSelected.size())) {
        // TakeCar has already ruled out a negative i; a record too short for this car leaves the
        // paint as it was.
        SetPaintColor(saveState->carColorSelected[static_cast<size_t>(i)]);
    }
    DrawStoredLook(i);
    if (storedPaint) ApplyFinish(Stored(saveState->carMaterialSelected, i));
    // Order matters here: the top's private copy is made from carMaterial, so paint and finish
    // must be settled first, and handing out the shared material after TintTop would drop the
    // tint.
    GiveShownMaterials();
    TintTop(bodyTopMesh);
    FitToCar();
    return true;
}

void CarDressing::GiveShownMaterials() {
    if (body2Mesh) body2Mesh->sharedMaterial = carProperties.carMat;
    // The top body copies the paint afresh, so a second showing carries the new finish too.
    if (bodyTopMesh) bodyTopMesh->sharedMaterial = carMaterial;
}

void CarDressing::FitToCar() { fit.Fit(carProperties.layout.get()); }

}  // namespace qv
