#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class Material;

// Picks the race's cinematic set with its sky and rock colour: the first levels of the level
// sequence each get their own set, later ones a random one.
class QuickCinematicManager : public Behaviour {
   public:
    std::shared_ptr<Material> rockMat;
    std::vector<glm::vec4> rockMatColors;             // entry i goes with cinematics[i]
    std::vector<std::shared_ptr<Material>> skyboxes;  // entry i goes with cinematics[i]
    std::vector<GameObject*> cinematics;

    void OnEnable() override;

   private:
    // The set for a level-sequence count L among n sets: L while below n, else a random one.
    static int ChooseIndex(int quickplayLevel, int setCount);
    void ShowSet(size_t index);
};

}  // namespace qv
