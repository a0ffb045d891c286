#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class LevelSequenceManager;
class Text;

// The plain home of levels played in sequence: "LEVEL " and the player's next level, and a play
// button into the first race.
class HCHomeManager : public Behaviour {
public:
    static constexpr int playScene = 1;

    LevelSequenceManager* levelSequenceManager = nullptr;  // the scene's list of races
    Text* levelText = nullptr;

    void OnEnable() override;
    void OnClickPlay();
};

}  // namespace qv
