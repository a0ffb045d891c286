#pragma once

#include <string_view>

#include "engine/core/World.h"

namespace qv {

// Scene loading as the game sees it. A load replaces the active scene at the end of the frame.
class SceneManager {
public:
    static bool LoadScene(int buildIndex) { return World::current()->RequestLoad(buildIndex); }
    static bool LoadScene(std::string_view name);
    static Scene* GetActiveScene() { return World::current()->activeScene(); }
    static Event<Scene&>& sceneLoaded() { return World::current()->sceneLoaded(); }
    static int sceneCountInBuildSettings() { return static_cast<int>(World::current()->registry().size()); }
};

}  // namespace qv
