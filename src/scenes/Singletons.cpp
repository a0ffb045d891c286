#include "scenes/Singletons.h"

#include "engine/core/GameObject.h"
#include "frontend/AudioManager.h"
#include "frontend/QualityManager.h"
#include "garage/CarCatalogue.h"
#include "garage/GarageAssets.h"
#include "race/car/RacingControls.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

template <class T>
T* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void CreateLongLivedSingletons() {
    Make<SaveManager>("SaveManager");
    Make<CustomAnalytics>("CustomAnalytics");
    Make<AudioManager>("AudioManager");
    Make<QualityManager>("QualityManager");
    Make<RacingControls>("RacingControls");
    auto* garage = Make<GarageAssets>("GarageAssets");
    if (const CarCatalogue* catalogue = CarCatalogue::current()) catalogue->AuthorOn(*garage);
}

}  // namespace qv
