/*
 * Puts mesh 0 back at each activation, then starts the timed swap; an index past the list changes
 * nothing.
 */
#include "fx/ChangeMesh.h"

#include "engine/render/MeshRenderer.h"

namespace qv {

void ChangeMesh::OnEnable() {
    Show(0);
    StartRoutine(SwapCo());
}

Routine ChangeMesh::SwapCo() {
    co_await Seconds(delay);
    Show(1);
}

void ChangeMesh::Show(size_t index) {
    if (meshFilter && index < meshes.size()) meshFilter->mesh = meshes[index];
}

}  // namespace qv
