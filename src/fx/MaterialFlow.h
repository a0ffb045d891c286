#pragma once

#include <memory>
#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class Material;

// Scrolls the pictures of a few shared materials sideways (flowing water, moving signs). It
// survives scene loads, so the offsets keep running from one scene into the next.
class MaterialFlow : public LongLivedSingleton<MaterialFlow> {
public:
    std::vector<std::shared_ptr<Material>> mats;
    std::vector<float> speeds;  // texture widths per second of game time, one per material
    std::vector<float> xs;      // the current horizontal offsets, one per material

    void Update() override;
};

}  // namespace qv
