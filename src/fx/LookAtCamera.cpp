/*
 * Turns the object towards the camera's position every frame; while cam is null its rotation is
 * left alone.
 */
#include "fx/LookAtCamera.h"

#include "engine/render/Camera.h"

namespace qv {

void LookAtCamera::Start() {
    if (cam) return;
    if (Camera* main = Camera::main()) cam = main->transform();
}

void LookAtCamera::Update() {
    if (cam) transform()->LookAt(cam->position(), Transform::worldUp);
}

}  // namespace qv
