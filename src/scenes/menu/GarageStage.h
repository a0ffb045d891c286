#pragma once

#include <glm/vec3.hpp>

namespace qv {

class Animator;
class Camera;
class Canvas;
class GameObject;
class GarageCamMove;
class GarageCustomizeSelectorGo;
class GarageManager;
class Rotator;
class Transform;

// The garage's 3D stage: a turntable on a floor that catches the car's shadow, the car on it,
// and a camera on a rig that frames the car beside the garage's panels. Built hidden; the
// garage screen brings it up with itself.
struct GarageStageParts {
    GameObject* root = nullptr;
    Transform* platform = nullptr;
    Rotator* rotator = nullptr;
    Transform* camera = nullptr;
    GarageCamMove* camMove = nullptr;
    Animator* carAnim = nullptr;
};

// Builds the stage with the garage car wired into `garage`, and authors the selector's poses,
// which follow the shape of the screen.
GarageStageParts BuildGarageStage(GarageManager* garage, GarageCustomizeSelectorGo* selector, Canvas* canvas);

}  // namespace qv
