/*
 * Compares the patch with the renderer's shadow map size every frame and toggles it on a
 * difference; without a renderer it shows.
 */
#include "fx/ContactShadow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace qv {

void ContactShadow::LateUpdate() {
    if (!shadow) return;
    const RenderSystem* render = RenderSystem::current();
    const bool shadowMap = render && render->shadowMapSize > 0;
    if (shadow->enabled() == shadowMap) shadow->SetEnabled(!shadowMap);
}

}  // namespace qv
