#pragma once

#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

// A race scene as the authored data names it: its name and its build index.
struct SceneField {
    std::string m_SceneName;
    int m_SceneIndex = 0;

    const std::string& SceneName() const { return m_SceneName; }
    int SceneIndex() const { return m_SceneIndex; }
    operator const std::string&() const { return m_SceneName; }
    operator int() const { return m_SceneIndex; }
};

// The race scenes played in sequence (data/levelsequence.json), easiest first; the car hunt
// draws its tracks from the front of the list, more of it as more seasons open.
class LevelSequenceManager : public SceneSingleton<LevelSequenceManager> {
public:
    std::vector<SceneField> singleRefScenes;

    // The list read at start-up; empty until SetScenes.
    static const std::vector<SceneField>& Scenes();
    static void SetScenes(std::vector<SceneField> scenes);
};

}  // namespace qv
