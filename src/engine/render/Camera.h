#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qv {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

// A part of the target, in 0..1 of its width and height from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// Looks along its object's +z. Cameras draw in order of depth, lowest first, into the
// screen (through the render scale and post-processing) or into their target texture.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect rect;
    float depth = 0;
    std::shared_ptr<RenderTexture> targetTexture;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    uint32_t cullingMask = ~0u;  // bit n draws objects of layer n
    // Whether it draws particles (camera-facing sprites); a small picture such as a mirror can
    // save them, since smoke right in front of it covers the whole picture many times over.
    bool drawParticles = true;
    // A camera with a target texture draws into it once every this many drawn frames and
    // keeps the picture in between: a small picture (a mirror) can go a frame old unseen,
    // at half its cost. A target not drawn yet, or made anew, is drawn at once. 1: every frame.
    int refreshInterval = 1;

    ~Camera() override;

    // The live camera tagged "MainCamera", else the lowest-depth live camera drawing to the screen.
    static Camera* main();
    // Live cameras, lowest depth first.
    static std::vector<Camera*> allCameras();

    // Width over height of the area it last drew (or of the target texture).
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix(float aspectRatio) const;
    // x, y in 0..1 of the viewport from the bottom left, z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;

    // Engine: the pixel area drawn this frame.
    void SetPixelSize(int width, int height);
    // Engine: whether it draws this frame, asked once a drawn frame (see refreshInterval).
    bool TakeRefreshTurn();

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;
    void OnComponentDestroy() override;

private:
    float aspect_ = 16.0f / 9.0f;
    int framesSinceDrawn_ = 0;
};

}  // namespace qv
