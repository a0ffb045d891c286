#pragma once

#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class TruckExplode;

// The track's manager of exploding trucks: the player's power play sets off every armed one.
class TriggerManager : public SceneSingleton<TriggerManager> {
public:
    std::vector<TruckExplode*> truckExplodes;

    void OnEnable() override;

    void OnTriggerExplode();
};

}  // namespace qv
