#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class GarageCamMove;
class GarageManager;
class Rotator;

// What to change on the car: paint (option 0) or one part (1 head lights, 2 rear lights, 3 top
// body, 4 spoiler, 5 wheels, 6 rims, 7 roof vent). A part turns the car and brings the camera
// to a pose made for it; paint leaves both as they are.
class GarageCustomizeSelectorGo : public Behaviour {
public:
    static constexpr int paintOption = 0;
    static constexpr int optionCount = 8;

    GarageManager* garageManager = nullptr;
    Rotator* rotator = nullptr;             // the turntable's spin, off while a part is shown
    Transform* rotatePlatform = nullptr;
    std::vector<glm::vec3> platformRot;     // per option, Euler degrees; entry 0 unused
    Transform* camTransform = nullptr;
    std::vector<glm::vec3> camPos;          // per option, local to the camera's rig; entry 0 unused
    std::vector<glm::vec3> camRot;          // per option, Euler degrees; entry 0 unused
    GarageCamMove* camMove = nullptr;       // glides the camera; without it the camera cuts

    void OnEnable() override;

    void OnClickCustomizeOption(int index);
    void ResetCam();
    void OnClickBack();

private:
    void PoseFor(int index);
    void MoveCam(glm::vec3 position, glm::vec3 euler);
};

}  // namespace qv
