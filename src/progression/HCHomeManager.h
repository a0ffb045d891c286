#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class LevelSequenceManager;
struct SceneField;
class Text;

// The plain home of levels played in sequence: "LEVEL " and the player's next level, and a play
// button into that level's race.
class HCHomeManager : public Behaviour {
public:
    LevelSequenceManager* levelSequenceManager = nullptr;  // the scene's list of races, in play order
    Text* levelText = nullptr;

    void OnEnable() override;
    void OnClickPlay();

    // The race of level `quickplayLevel` + 1: the list's entries in turn, from the first again
    // after the last. Null for an empty list.
    static const SceneField* LevelScene(const LevelSequenceManager& sequence, int quickplayLevel);
};

}  // namespace qv
