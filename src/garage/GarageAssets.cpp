/*
 * Keeps the first holder alive across scene loads; a later copy destroys itself, leaving instance
 * alone.
 */
#include "garage/GarageAssets.h"

namespace qv {

void GarageAssets::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject);
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject);
}

void GarageAssets::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace qv
