/*
 * Turns a scene name into its build index and requests that load; an unknown name is logged and
 * returns false.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace qv {

bool SceneManager::LoadScene(std::string_view name) {
    const SceneEntry* entry = World::current()->FindScene(name);
    if (!entry) {
        Log::Error("there is no scene named '" + std::string(name) + "'");
        return false;
    }
    return World::current()->RequestLoad(entry->buildIndex);
}

}  // namespace qv
