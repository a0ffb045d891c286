#pragma once

#include "garage/CarDressing.h"

namespace qv {

// The player's car on the podium at the end of a race, dressed in its stored look when shown.
class CarFinish : public CarDressing {
public:
    void OnEnable() override;
};

}  // namespace qv
