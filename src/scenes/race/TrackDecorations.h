#pragma once

#include <memory>
#include <vector>

namespace qv {

class Material;
struct BuiltItems;
struct BuiltTrack;
struct RaceCar;
struct RaceScreen;
struct TrackData;

// The materials whose pictures scroll on every track, with their speeds (texture widths per
// second); the long-lived MaterialFlow scrolls them.
struct FlowingMaterial {
    std::shared_ptr<Material> material;
    float speed;
};
const std::vector<FlowingMaterial>& FlowingMaterials();

// A spinning, bobbing marker over every boost pad, its arrows flowing.
void BuildBoostMarkers(const BuiltItems& items);
// A lake beside the road ahead of the start, rich above quality 2 and with a reflection at 4.
void BuildLake(const TrackData& track, const BuiltTrack& built);
// A rear mirror at the top of a one-player race's screen, from quality 3: a camera behind the
// chase camera looking back, drawn into a small picture.
void BuildRearMirror(const RaceCar& player, const RaceScreen& screen);

}  // namespace qv
