#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/VertexLayout.h"

namespace qv {

class Texture;

// Camera-facing quads in world space, drawn in one instanced call.
struct BillboardBatch {
    std::shared_ptr<Texture> texture;  // none: a soft round spot
    BlendMode blend = BlendMode::Transparent;
    int layer = 0;
    // A ground the quads fade into instead of being cut off flat where they meet it: a world
    // plane (inside where dot(xyz, p) + w > 0) and the height over it where the fade ends; 0
    // for none.
    glm::vec4 fadePlane{0, 1, 0, 0};
    float fadeHeight = 0;
    std::vector<BillboardInstance> instances;
};

// Something the renderer draws as billboards, such as a particle effect. Sources register in
// LiveSet<BillboardSource> while they are live.
class BillboardSource {
public:
    virtual ~BillboardSource() = default;
    // The quads to draw this frame; null or empty for none.
    virtual const BillboardBatch* Billboards() = 0;
};

}  // namespace qv
