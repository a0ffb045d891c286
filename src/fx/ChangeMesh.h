#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class Mesh;
class MeshRenderer;

// Shows meshes[0] when activated and swaps to meshes[1] after a delay (a whole thing that
// breaks, a closed thing that opens). Deactivating it drops a pending swap.
class ChangeMesh : public Behaviour {
public:
    float delay = 0;  // seconds of game time
    MeshRenderer* meshFilter = nullptr;
    std::vector<std::shared_ptr<Mesh>> meshes;  // entries 0 and 1 are used

    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine SwapCo();
    void Show(size_t index);
};

}  // namespace qv
