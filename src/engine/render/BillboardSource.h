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
