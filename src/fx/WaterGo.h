#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class Material;
class MeshRenderer;

// A water surface that takes its rich material above quality level 2 and the plain one below.
class WaterGo : public Behaviour {
public:
    static constexpr int richFromLevel = 3;

    MeshRenderer* meshRenderer = nullptr;
    std::vector<std::shared_ptr<Material>> waterMats;  // 0 plain, 1 rich

    void OnEnable() override;
};

}  // namespace qv
