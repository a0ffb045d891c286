#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace qv {

class Material;
class Mesh;

// Draws a mesh with a material at its object's transform while it is live.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // The material as shared with other renderers; changing it changes them all.
    std::shared_ptr<Material> sharedMaterial;
    // Whether it throws a shadow in the sun's shadow map (opaque lit materials only).
    bool castShadows = true;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
        : mesh(std::move(m)), sharedMaterial(std::move(material)) {}
    ~MeshRenderer() override;

    // This renderer's own material: the first call after the shared material was set makes
    // a copy of it and draws with that from then on.
    const std::shared_ptr<Material>& material();
    // The mesh's box in world space.
    Bounds bounds() const;

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;
    void OnComponentDestroy() override;

private:
    std::shared_ptr<Material> ownCopy_;
};

}  // namespace qv
