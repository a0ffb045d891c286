/*
 * Gives the world a builder for each scene of the loaded game data, menu or race.
 */
#include "scenes/SceneRegistry.h"

#include "scenes/GameData.h"
#include "scenes/MenuScene.h"
#include "scenes/race/RaceSceneBuilder.h"

namespace qv {

void RegisterGameScenes(World& world) {
    const GameData* data = GameData::current();
    if (!data) return;
    for (const SceneListing& entry : data->scenes) {
        if (entry.kind == "menu") {
            world.RegisterScene(entry.index, entry.name, BuildMenuScene);
        } else {
            // The lambda refers to the listing itself, so the game data must outlive the
            // registration.
            world.RegisterScene(entry.index, entry.name, [&entry](Scene& scene) { BuildRaceScene(scene, entry); });
        }
    }
}

}  // namespace qv
