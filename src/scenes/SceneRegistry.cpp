#include "scenes/SceneRegistry.h"

#include "scenes/DemoScene.h"

namespace qv {

void RegisterGameScenes(World& world) {
    world.RegisterScene(0, "Demo", BuildDemoScene);
}

}  // namespace qv
