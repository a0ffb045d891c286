/*
 * Keeps the renderer in the live set while its component is live, and supplies its material and
 * world bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qv {

MeshRenderer::~MeshRenderer() { LiveSet<MeshRenderer>::Remove(this); }

// Copies the shared material once and puts the copy in its place, so later calls return the same
// one. Assigning another sharedMaterial makes the next call copy that; null gives a default
// material.
const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownCopy_ || sharedMaterial != ownCopy_) {
        ownCopy_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        if (sharedMaterial) ownCopy_->name = sharedMaterial->name + " (Instance)";
        sharedMaterial = ownCopy_;
    }
    return ownCopy_;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh || !transform()) return {};
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::OnComponentLive() { LiveSet<MeshRenderer>::Add(this); }
void MeshRenderer::OnComponentDead() { LiveSet<MeshRenderer>::Remove(this); }
void MeshRenderer::OnComponentDestroy() { LiveSet<MeshRenderer>::Remove(this); }

}  // namespace qv
