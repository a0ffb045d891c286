#pragma once

#include <vector>

#include "garage/CarDressing.h"

namespace qv {

// A car on display, fixed to one catalogue car set on the object: always in that car's default
// paint, wearing the parts the player stored for it.
class CreateCarBody : public CarDressing {
public:
    std::vector<MeshRenderer*> meshRenderers;  // all take the paint before the dressing

    void OnEnable() override;
};

}  // namespace qv
