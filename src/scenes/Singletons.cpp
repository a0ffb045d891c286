#include "scenes/Singletons.h"

#include "engine/core/GameObject.h"
#include "frontend/AudioManager.h"
#include "frontend/CheckPlatform.h"
#include "frontend/QualityManager.h"
#include "fx/MaterialFlow.h"
#include "garage/CarCatalogue.h"
#include "garage/GarageAssets.h"
#include "race/car/RacingControls.h"
#include "scenes/race/TrackDecorations.h"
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
    Make<CheckPlatform>("CheckPlatform");
    Make<RacingControls>("RacingControls");
    auto* garage = Make<GarageAssets>("GarageAssets");
    if (const CarCatalogue* catalogue = CarCatalogue::current()) catalogue->AuthorOn(*garage);
    auto* flow = Make<MaterialFlow>("MaterialFlow");
    if (flow->isDuplicate()) return;
    for (const FlowingMaterial& m : FlowingMaterials()) {
        flow->mats.push_back(m.material);
        flow->speeds.push_back(m.speed);
    }
}

}  // namespace qv
