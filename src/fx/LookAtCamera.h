#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Keeps an object facing a camera (signs and sprites that must always be read head on).
class LookAtCamera : public Behaviour {
public:
    Transform* cam = nullptr;  // left empty: the main camera's, on the first frame

    LookAtCamera() { SetVisualOnly(true); }

    void Start() override;
    void Update() override;
};

}  // namespace qv
