#include "race/flow/TriggerManager.h"

#include "race/flow/TruckExplode.h"

namespace qv {

void TriggerManager::Awake() { instance = this; }

void TriggerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Only the trucks active now take part; the list is not refreshed later.
void TriggerManager::OnEnable() { truckExplodes = gameObject->GetComponentsInChildren<TruckExplode>(false); }

void TriggerManager::OnTriggerExplode() {
    for (TruckExplode* truck : truckExplodes) {
        if (truck && truck->triggerActive && !truck->explode) truck->Explode();
    }
}

}  // namespace qv
