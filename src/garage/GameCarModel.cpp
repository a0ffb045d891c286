/*
 * Dresses a race car each time it is enabled. Once the assets are taken and the paint material is
 * on the renderers, control splits: the player's car gets the look kept in the save state, while
 * the other cars get one rolled from the catalogue and the shared parts. Both ways call TakeCar
 * before drawing, since the meshes come from carProperties, and end with FitToCar.
 */
#include "garage/GameCarModel.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "garage/GarageAssets.h"
#include "garage/SelectedCar.h"
#include "state/SaveState.h"

namespace qv {

namespace {

constexpr size_t body2Slot = 1, body2CopySlot = 4, topSlot = 2, topCopySlot = 5;

// A uniform index from first..n-1 of the list.
int Roll(size_t n, int first) { return Random::Range(first, static_cast<int>(n)); }

}  // namespace

void GameCarModel::OnEnable() {
    if (!TakeAssets()) return;
    for (MeshRenderer* r : meshRenderers) {
        if (r) r->sharedMaterial = carMaterial;
    }
    if (isPlayer) {
        CheckCarProperties();
    } else if (saveState->splitScreenPlay) {
        CheckSSCar2Properties();
    } else {
        CheckAICarProperties();
    }
}

void GameCarModel::OnDisable() { StopAllRoutines(); }

void GameCarModel::DrawBodies(const std::shared_ptr<Mesh>& body1, const std::shared_ptr<Mesh>& body2) {
    // The base draws the main bodies; the copies must get the same meshes or the two would show
    // different cars.
    CarDressing::DrawBodies(body1, body2);
    CarDressing::Draw(body1MeshE, body1);
    CarDressing::Draw(body2MeshE, body2);
}

void GameCarModel::DrawTop(const std::shared_ptr<Mesh>& top) {
    CarDressing::DrawTop(top);
    CarDressing::Draw(bodyTopMeshE, top);
}

void GameCarModel::CheckCarProperties() {
    const int i = SelectedCar::Index(*saveState);
    carSelected = i;
    if (!TakeCar(i)) return;
    // A record with fewer colours than cars skips this step instead of reading past the list.
    if (i < static_cast<int>(saveState->carColorSelected.size())) SetPaintColor(saveState->carColorSelected[i]);
    DrawStoredLook(i);
    ApplyFinish(Stored(saveState->carMaterialSelected, i));
    // The second body and its copy trade the paint set in OnEnable for the car's own carMat.
    GiveCarMat(body2Slot);
    GiveCarMat(body2CopySlot);
    TintTopSlot(topSlot);
    TintTopSlot(topCopySlot);
    FitToCar();
}

void GameCarModel::CheckAICarProperties() {
    const int i = SelectedCar::Index(*saveState);
    carSelected = i;
    if (!TakeCar(i)) return;
    // An exclusive car stays the player's own: opponents show its stand-in, as it is.
    if (carProperties.isExclusive && !TakeCar(carProperties.AIReplaceExclusive)) return;
    DrawRandomLook();
    FitToCar();
}

void GameCarModel::CheckSSCar2Properties() { CheckAICarProperties(); }

void GameCarModel::DrawRandomLook() {
    const std::vector<glm::vec4>& presets = garageAssets->presetCarColors;
    const int paint = Random::Range(0, openingPresets);
    // With only five presets, a roll of 5 or 6 sets no paint colour here.
    if (paint < static_cast<int>(presets.size())) SetPaintColor(presets[static_cast<size_t>(paint)]);
    DrawBodies(carProperties.body1Mesh, carProperties.body2Mesh);
    // The roll starts at 2, so a list of five tops yields 2, 3 or 4.
    DrawTop(Pick(carProperties.bodyTopMesh, Roll(carProperties.bodyTopMesh.size(), firstOpponentBodyTop), "body top"));
    CarDressing::Draw(headlight, Pick(carProperties.headlight, Roll(carProperties.headlight.size(), 1), "head light"));
    CarDressing::Draw(rearlight, Pick(carProperties.rearlight, Roll(carProperties.rearlight.size(), 1), "rear light"));
    const CarModifiers& m = modifiers();
    // Tyre and rim are rolled once, outside the loop, so that all wheels of a car match.
    const std::shared_ptr<Mesh> tyre = Pick(m.wheel, Roll(m.wheel.size(), 1), "wheel");
    const std::shared_ptr<Mesh> rimMesh = Pick(m.rim, Roll(m.rim.size(), 1), "rim");
    for (size_t k = 0; k < wheel.size(); ++k) {
        CarDressing::Draw(wheel[k], tyre);
        if (k < rim.size()) CarDressing::Draw(rim[k], rimMesh);
    }
    // One roll serves both the vent and its light, which pairs entries of equal index; the spoiler
    // below works likewise.
    const int vent = Roll(m.roofvent.size(), 1);
    CarDressing::Draw(roofvent, Pick(m.roofvent, vent, "roof vent"));
    CarDressing::Draw(roofventLight, Pick(m.roofventLight, vent, "roof vent light"));
    const int wing = Roll(m.spoiler.size(), 1);
    CarDressing::Draw(spoiler, Pick(m.spoiler, wing, "spoiler"));
    CarDressing::Draw(spoilerLight, Pick(m.spoilerLight, wing, "spoiler light"));
}

void GameCarModel::GiveCarMat(size_t slot) {
    if (slot < meshRenderers.size() && meshRenderers[slot]) meshRenderers[slot]->sharedMaterial = carProperties.carMat;
}

void GameCarModel::TintTopSlot(size_t slot) {
    if (slot < meshRenderers.size()) TintTop(meshRenderers[slot]);
}

}  // namespace qv
