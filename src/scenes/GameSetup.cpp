#include "scenes/GameSetup.h"

#include "scenes/SceneRegistry.h"

namespace qv {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.registerScenes = [](World& world) { RegisterGameScenes(world); };
    return hooks;
}

}  // namespace qv
