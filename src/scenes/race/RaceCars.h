#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv {

class Camera;
class CameraShake;
class CarController;
class FixedTouchField;
class GameObject;
class TrackPath;
class TrackPathFollower;
struct PostProcessProfile;

// What a car of the race is made of, as the race manager and the screen need it.
struct RaceCar {
    GameObject* root = nullptr;
    CarController* controller = nullptr;
    TrackPathFollower* follower = nullptr;
    Camera* camera = nullptr;            // the chase camera: player cars only
    CameraShake* cameraShake = nullptr;  // the chase camera's shake: player cars only
};

struct RaceCarSetup {
    std::string name;
    bool isPlayer = false;
    int splitScreenPlayerNum = 0;
    float startDistance = 0;  // path units
    float lane = 0;           // lateral start position
    TrackPath* path = nullptr;
    FixedTouchField* touchField = nullptr;
};

// Builds one car: the follower root, the container that carries the lateral position, the
// dressed model, its trigger volumes, sounds, effects, animations, and for a player's car the
// camera rig (camParent, cinematicCam, the shake node and the camera).
RaceCar BuildRaceCar(const RaceCarSetup& setup, GameObject* parent);

}  // namespace qv
