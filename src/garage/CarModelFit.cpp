/*
 * Puts the movable parts of a car model where the layout of the chosen body wants them, and sizes
 * the box colliders. Fit writes local positions and scales and can be run again for each new body,
 * whereas WreckPieceFit measures its mesh on enabling.
 */
#include "garage/CarModelFit.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace qv {

namespace {

constexpr float burnLift = 0.02f;  // just above the road, under the tyre

void Place(Transform* t, glm::vec3 position, glm::vec3 scale) {
    if (!t) return;
    t->localPosition = position;
    t->localScale = scale;
}

}  // namespace

void CarModelFit::Fit(const CarLayout& layout) const {
    for (int k = 0; k < CarLayout::wheelCount; ++k) {
        Place(wheels[k], layout.wheelPositions[k], layout.wheelScales[k]);
        Place(looseWheels[k], layout.wheelPositions[k], layout.wheelScales[k]);
    }
    Place(roofvent, layout.roofventPosition, layout.roofventScale);
    Place(spoiler, layout.spoilerPosition, layout.spoilerScale);
    for (int k = 0; k < 2; ++k) {
        Place(brakeLights[k], layout.brakeLightPositions[k], layout.brakeLightSize);
        const glm::vec3 wheel = layout.wheelPositions[2 + k], size = layout.wheelScales[2 + k];
        // The burn trails the tyre: with a wheel 0.7 deep the plane is 0.63 long, centred 0.245
        // behind the axle, and so reaches from 0.56 behind it to 0.07 ahead.
        Place(wheelBurns[k], {wheel.x, burnLift, wheel.z - size.z * 0.35f}, {size.x * 1.3f, 1, size.z * 0.9f});
    }
    // An empty body box leaves the trigger at its previous size.
    if (modelCenter && !layout.body.empty()) {
        modelCenter->center = layout.body.center();
        modelCenter->size = layout.body.max - layout.body.min;
    }
}

void WreckPieceFit::OnEnable() {
    if (!box || !renderer || !renderer->mesh || renderer->mesh->bounds().empty()) return;
    box->center = renderer->mesh->bounds().center();
    box->size = renderer->mesh->bounds().max - renderer->mesh->bounds().min;
}

}  // namespace qv
