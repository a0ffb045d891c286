/*
 * Chooses and orders the live cameras, and turns a camera's transform and lens into the matrices
 * that rendering and point projection use. A camera is in the live set between OnComponentLive and
 * its death or destruction. SetPixelSize stores the aspect that WorldToViewportPoint later reads
 * through aspect(), unless a target texture supplies it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveSet.h"
#include "engine/render/RenderTexture.h"

namespace qv {

Camera::~Camera() { LiveSet<Camera>::Remove(this); }

// A tagged camera wins at once, even one with a target texture; among the rest, equal depths keep
// the one earlier in the live set.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : LiveSet<Camera>::items()) {
        if (c->gameObject->CompareTag("MainCamera")) return c;
        if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = LiveSet<Camera>::items();
    // Sorts a copy, and stably, so cameras of equal depth draw in live-set order.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

float Camera::aspect() const {
    if (targetTexture) {
        return targetTexture->width() * rect.width / std::max(1e-6f, targetTexture->height() * rect.height);
    }
    return aspect_;
}

void Camera::SetPixelSize(int width, int height) {
    if (width > 0 && height > 0) aspect_ = static_cast<float>(width) / static_cast<float>(height);
}

bool Camera::TakeRefreshTurn() {
    const bool kept = targetTexture && targetTexture->colorName() != 0;
    // Each call counts as a frame, so ask once per frame. With refreshInterval 2 the call after a
    // draw counts to 1 and returns false, and the next reaches 2 and draws.
    if (!kept || ++framesSinceDrawn_ >= refreshInterval) {
        framesSinceDrawn_ = 0;
        return true;
    }
    return false;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    glm::mat4 world = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    // The camera's size never zooms the view, but a mirroring scale on it or above it shows
    // the world as in a mirror, left for right.
    if (glm::determinant(glm::mat3(t->localToWorldMatrix())) < 0) world = glm::scale(world, {-1, 1, 1});
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Keeps the near plane above zero and the far plane beyond it, since equal planes would divide
    // by zero in the projection.
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), std::max(1e-4f, aspectRatio),
                                 nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(aspect()) * view;
    // A point level with the camera's own plane has no projection; the centre is returned instead
    // of dividing by almost zero.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    // Behind the camera w is negative and x and y come out flipped, so callers must check that z
    // is positive.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

void Camera::OnComponentLive() { LiveSet<Camera>::Add(this); }
void Camera::OnComponentDead() { LiveSet<Camera>::Remove(this); }
void Camera::OnComponentDestroy() { LiveSet<Camera>::Remove(this); }

}  // namespace qv
