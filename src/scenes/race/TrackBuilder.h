#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "scenes/TrackData.h"

namespace qv {

class GameObject;
class Material;
class SplinePath;
class TrackPath;

// The road and its world: the path, the road surface with kerbs and barriers, the ground on
// both sides, scenery, sky, fog and sun. Everything hangs under one root object.
struct BuiltTrack {
    GameObject* root = nullptr;
    TrackPath* path = nullptr;
    std::shared_ptr<Material> rockMaterial;  // tinted per race by the cinematic sets
};

BuiltTrack BuildTrack(const TrackData& track, const TrackTheme& theme);

// The world position and turn of a point of the road: `distance` along the path, `lateral`
// across it (positive to the right), `height` above the surface.
struct RoadPose {
    glm::vec3 position;
    glm::quat rotation;
};
RoadPose PoseOnRoad(const SplinePath& path, float distance, float lateral, float height = 0);

}  // namespace qv
