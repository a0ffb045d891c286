#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/path/SplinePath.h"

namespace qv {

// Puts a spline path on a scene object. The path's points are in the object's local space,
// so moving, turning or mirroring the object (a negative scale) moves the path with it.
class TrackPath : public Component {
public:
    std::shared_ptr<SplinePath> path;

    TrackPath() = default;
    explicit TrackPath(std::shared_ptr<SplinePath> splinePath) : path(std::move(splinePath)) {}

    float length() const { return path ? path->length() : 0.0f; }

    // World-space point and orientation at a distance along the path, in one lookup.
    void GetPoseAtDistance(float distance, EndOfPathInstruction end, glm::vec3& position, glm::quat& rotation) const;
    // The same, for a follower that keeps a cursor of its own on the path.
    void GetPoseAtDistance(float distance, EndOfPathInstruction end, glm::vec3& position, glm::quat& rotation,
                           SplinePath::Cursor& cursor) const;
    glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    float GetClosestDistanceAlongPath(glm::vec3 worldPoint) const;

private:
    bool AtWorldOrigin() const;
    // The path's frame placed in the world by this object's transform.
    void PlacePose(const SplinePath::Frame& frame, glm::vec3& position, glm::quat& rotation) const;
};

}  // namespace qv
