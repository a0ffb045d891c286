#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class TruckExplode;

// The track's manager of exploding trucks: the player's power play sets off every armed one.
class TriggerManager : public Behaviour {
public:
    static inline TriggerManager* instance = nullptr;

    std::vector<TruckExplode*> truckExplodes;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnTriggerExplode();
};

}  // namespace qv
