#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

// Lays skid marks under a car's tyres, taking the marks from the scene's object pool. Called
// from the car model's animation events with the length of the skid.
class SkidMarkManager : public Behaviour {
public:
    static constexpr float markLifeSeconds = 1.0f;  // game time; the pool then takes the mark back
    static constexpr float flatPitchDegrees = 90.0f;

    GameObject* skidMarkGo = nullptr;  // the pool knows it by its name
    std::vector<Transform*> skidMarkPos;

    // Lays marks every frame for `duration` seconds of real time, from the next frame on.
    void AddSkidMarks(float duration);
    void AddMark();

private:
    Routine AddSkidMarksCo(float duration);
};

}  // namespace qv
