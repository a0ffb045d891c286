/*
 * Answers path queries in world space by asking the local SplinePath and carrying the result
 * through the object's transform. Pose queries, with or without a cursor, meet in PlacePose, while
 * the closest-point query takes the world point into local space first. Distances stay in the
 * path's own units, so scaling the object does not change them.
 */
#include "engine/path/TrackPath.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Transform.h"

namespace qv {

namespace {

// Forward and up taken into the world and squared up again, so a mirrored path still gives
// a proper rotation rather than a reflection.
glm::quat WorldRotation(const glm::mat3& toWorld, glm::vec3 localForward, glm::vec3 localUp) {
    const glm::vec3 forward = glm::normalize(toWorld * localForward);
    // Uneven scale can leave up and forward no longer perpendicular. Right is taken from both and
    // up is rebuilt from right and forward, which gives the pure rotation quat_cast needs.
    const glm::vec3 right = glm::normalize(glm::cross(toWorld * localUp, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

}  // namespace

// Most tracks sit at the origin unturned; they skip the matrix walk.
bool TrackPath::AtWorldOrigin() const {
    const Transform* t = transform();
    // A missing transform counts as the origin, so callers may use transform() once this returns
    // false. Having a parent, even an unmoved one, takes the matrix route.
    return !t || (!t->parent() && t->localPosition == glm::vec3(0) && t->localRotation == glm::quat(1, 0, 0, 0) &&
                  t->localScale == glm::vec3(1));
}

void TrackPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, glm::vec3& position,
                                  glm::quat& rotation) const {
    // Without a path the outputs stay untouched, so callers should set them beforehand.
    if (!path) return;
    PlacePose(path->GetFrameAtDistance(distance, end), position, rotation);
}

void TrackPath::GetPoseAtDistance(float distance, EndOfPathInstruction end, glm::vec3& position, glm::quat& rotation,
                                  SplinePath::Cursor& cursor) const {
    if (!path) return;
    PlacePose(path->GetFrameAtDistance(distance, end, cursor), position, rotation);
}

void TrackPath::PlacePose(const SplinePath::Frame& frame, glm::vec3& position, glm::quat& rotation) const {
    if (AtWorldOrigin()) {
        position = frame.point;
        rotation = frame.rotation();
        return;
    }
    const glm::mat4 m = transform()->localToWorldMatrix();
    position = glm::vec3(m * glm::vec4(frame.point, 1));
    rotation = WorldRotation(glm::mat3(m), frame.forward, frame.up);
}

glm::vec3 TrackPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    // These defaults are the answer when there is no path.
    glm::vec3 position(0);
    glm::quat rotation(1, 0, 0, 0);
    GetPoseAtDistance(distance, end, position, rotation);
    return position;
}

glm::vec3 TrackPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (!path) return {0, 0, 1};
    const glm::vec3 local = path->GetDirectionAtDistance(distance, end);
    if (AtWorldOrigin()) return local;
    // The 3x3 part leaves out translation, and scale changes the length, hence the normalize.
    return glm::normalize(glm::mat3(transform()->localToWorldMatrix()) * local);
}

glm::quat TrackPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    glm::vec3 position(0);
    glm::quat rotation(1, 0, 0, 0);
    GetPoseAtDistance(distance, end, position, rotation);
    return rotation;
}

float TrackPath::GetClosestDistanceAlongPath(glm::vec3 worldPoint) const {
    if (!path) return 0;
    // Nearness is measured in local space.
    const glm::vec3 local = AtWorldOrigin() ? worldPoint : transform()->InverseTransformPoint(worldPoint);
    return path->GetClosestDistanceAlongPath(local);
}

}  // namespace qv
