#include "race/flow/TriggerManager.h"

#include "race/flow/TruckExplode.h"

namespace qv {

// Only the trucks active now take part; the list is not refreshed later.
void TriggerManager::OnEnable() { truckExplodes = gameObject->GetComponentsInChildren<TruckExplode>(false); }

void TriggerManager::OnTriggerExplode() {
    for (TruckExplode* truck : truckExplodes) {
        if (truck && truck->triggerActive && !truck->explode) truck->Explode();
    }
}

}  // namespace qv
