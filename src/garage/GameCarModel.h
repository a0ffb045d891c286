#pragma once

#include <vector>

#include "garage/CarDressing.h"

namespace qv {

// The car model of a race: the player's car, an opponent or the second split-screen car,
// dressed from the catalogue and the player record each time it is activated.
class GameCarModel : public CarDressing {
public:
    static constexpr int openingPresets = 7;        // opponents paint from presets 0..6
    static constexpr int firstOpponentBodyTop = 2;  // and never wear body top 0 or 1

    bool isPlayer = false;
    // Slots 1 and 4 draw the second body and its copy, 2 and 5 the top body and its copy.
    std::vector<MeshRenderer*> meshRenderers;
    MeshRenderer* body1MeshE = nullptr;
    MeshRenderer* body2MeshE = nullptr;
    MeshRenderer* bodyTopMeshE = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void CheckCarProperties();
    void CheckAICarProperties();
    void CheckSSCar2Properties();

protected:
    void DrawBodies(const std::shared_ptr<Mesh>& body1, const std::shared_ptr<Mesh>& body2) override;
    void DrawTop(const std::shared_ptr<Mesh>& top) override;

private:
    void GiveCarMat(size_t slot);
    void TintTopSlot(size_t slot);
    void DrawRandomLook();
};

}  // namespace qv
