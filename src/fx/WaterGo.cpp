/*
 * Picks one of two materials by quality level, on enable only; a missing renderer or material
 * leaves things as they are.
 */
#include "fx/WaterGo.h"

#include "engine/render/MeshRenderer.h"
#include "fx/QualityLevel.h"

namespace qv {

void WaterGo::OnEnable() {
    const size_t index = PlayerQualityLevel() >= richFromLevel ? 1 : 0;
    if (meshRenderer && index < waterMats.size()) meshRenderer->sharedMaterial = waterMats[index];
}

}  // namespace qv
