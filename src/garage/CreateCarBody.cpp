/*
 * Gives each listed renderer the shared paint material, then dresses the chosen car.
 */
#include "garage/CreateCarBody.h"

#include "engine/render/MeshRenderer.h"

namespace qv {

void CreateCarBody::OnEnable() {
    for (MeshRenderer* r : meshRenderers) {
        if (r) r->sharedMaterial = carMaterial;
    }
    DressShownCar(carSelected, false);
}

}  // namespace qv
