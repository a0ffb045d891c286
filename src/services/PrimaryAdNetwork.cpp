/*
 * Connects an AdService to AdManager: ids come from the configuration in Awake, Start initialises
 * the service and requests adverts, and a finished one is reported to AdManager. With no service
 * set, each step does nothing.
 */
#include "services/PrimaryAdNetwork.h"

#include "services/AdManager.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

constexpr const char* defaultPlacement = "";  // the service's own default placement

}  // namespace

void PrimaryAdNetwork::Awake() {
    if (const GameConfig* config = GameConfig::current()) {
        androidGameId = config->primaryAndroidGameId;
        iosGameId = config->primaryIosGameId;
        rewardPlacementId = config->primaryRewardPlacementId;
    }
}

void PrimaryAdNetwork::Start() {
    adUnitID = androidGameId;
    if (!service) return;
    service->Initialise(adUnitID, testMode);
    // Loads follow Initialise, because DesktopAdService discards a load made before it.
    service->Load(rewardPlacementId);
    service->Load(defaultPlacement);
}

void PrimaryAdNetwork::Update() {
    // Runs each frame so that results the service holds back can reach their callback.
    if (service) service->DeliverPending();
}

bool PrimaryAdNetwork::IsRewardAdLoaded() const { return service && service->IsReady(rewardPlacementId); }

void PrimaryAdNetwork::ShowAd(std::string placementId) {
    if (!service || !service->IsReady(placementId)) return;
    service->Show(placementId, [this](AdService::Result result) { AdCallbackhandler(result); });
}

void PrimaryAdNetwork::AdCallbackhandler(AdService::Result result) {
    // A skipped advert ends here without a reward.
    if (result == AdService::Result::Finished && AdManager::instance) AdManager::instance->OnAdCompleted();
}

}  // namespace qv
