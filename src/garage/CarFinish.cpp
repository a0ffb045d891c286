#include "garage/CarFinish.h"

#include "engine/render/MeshRenderer.h"
#include "garage/SelectedCar.h"
#include "state/SaveState.h"

namespace qv {

void CarFinish::OnEnable() {
    if (!TakeAssets()) return;
    const int i = SelectedCar::Index(*saveState);
    carSelected = i;
    if (!TakeCar(i)) return;
    if (i < static_cast<int>(saveState->carColorSelected.size())) SetPaintColor(saveState->carColorSelected[i]);
    DrawStoredLook(i);
    ApplyFinish(Stored(saveState->carMaterialSelected, i));
    if (body2Mesh) body2Mesh->sharedMaterial = carProperties.carMat;
    // The top body copies the paint afresh, so a second showing carries the new finish too.
    if (bodyTopMesh) bodyTopMesh->sharedMaterial = carMaterial;
    TintTop(bodyTopMesh);
    FitToCar();
}

}  // namespace qv
