#pragma once

namespace qv {

class Scene;
struct SceneListing;

// Builds a race scene from its entry of the scene list: the track and its objects, the
// player's car and the opponents (or the two split-screen cars), the race screen, the race
// manager and the finish objects, with every reference wired.
void BuildRaceScene(Scene& scene, const SceneListing& entry);

}  // namespace qv
