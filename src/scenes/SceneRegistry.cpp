#include "scenes/SceneRegistry.h"

#include "scenes/GameData.h"
#include "scenes/MenuScene.h"
#include "scenes/race/RaceSceneBuilder.h"

namespace qv {

void RegisterGameScenes(World& world) {
    const GameData* data = GameData::current();
    if (!data) return;
    for (const SceneSpec& spec : data->scenes) {
        if (spec.kind == "menu") {
            world.RegisterScene(spec.index, spec.name, BuildMenuScene);
        } else {
            world.RegisterScene(spec.index, spec.name, [&spec](Scene& scene) { BuildRaceScene(scene, spec); });
        }
    }
}

}  // namespace qv
