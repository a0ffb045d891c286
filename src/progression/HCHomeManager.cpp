#include "progression/HCHomeManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "progression/LevelSequenceManager.h"
#include "state/SaveState.h"

namespace qv {

// Coming back from a race left in slow motion must not leave the home slowed.
void HCHomeManager::OnEnable() {
    Time::timeScale = 1.0f;
    const SaveState* save = menu::Record();
    // Widened: a stored count at the largest number names the level after it, not a negative one.
    const int64_t next = static_cast<int64_t>(save ? save->quickplayLevel : 0) + 1;
    if (levelText) levelText->text = "LEVEL " + std::to_string(next);
}

// The level the home names is the one that is raced. Build index 1 is the tutorial in this game,
// so starting it would put a player of any level back through the tutorial's prompts.
void HCHomeManager::OnClickPlay() {
    menu::PlayClick();
    const SaveState* save = menu::Record();
    const SceneField* scene = levelSequenceManager ? LevelScene(*levelSequenceManager, save ? save->quickplayLevel : 0)
                                                   : nullptr;
    if (!scene) {
        Log::WarningOnce("level-sequence home: the level sequence lists no race scenes; nothing to play");
        return;
    }
    SceneManager::LoadScene(scene->m_SceneIndex);
}

const SceneField* HCHomeManager::LevelScene(const LevelSequenceManager& sequence, int quickplayLevel) {
    const std::vector<SceneField>& scenes = sequence.singleRefScenes;
    if (scenes.empty()) return nullptr;
    // A damaged record's negative count plays the first level rather than none.
    const size_t level = static_cast<size_t>(std::max(quickplayLevel, 0));
    return &scenes[level % scenes.size()];
}

}  // namespace qv
