/*
 * Keeps the scene list in one function-local static, created on first use; SetScenes replaces its
 * whole contents for later readers.
 */
#include "progression/LevelSequenceManager.h"

namespace qv {

namespace {
std::vector<SceneField>& Loaded() {
    static std::vector<SceneField> scenes;
    return scenes;
}
}  // namespace

const std::vector<SceneField>& LevelSequenceManager::Scenes() { return Loaded(); }

void LevelSequenceManager::SetScenes(std::vector<SceneField> scenes) { Loaded() = std::move(scenes); }

}  // namespace qv
