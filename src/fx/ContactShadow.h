#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class MeshRenderer;

// A soft dark patch on the road under a car, for the quality levels that draw no shadow map:
// it shows only while the renderer casts no real shadows, so the car never has two.
class ContactShadow : public Behaviour {
public:
    MeshRenderer* shadow = nullptr;

    void LateUpdate() override;
};

}  // namespace qv
