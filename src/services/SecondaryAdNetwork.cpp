/*
 * Copies the second network's ids out of the configuration, requests adverts with them and passes
 * a finished rewarded advert on to AdManager. Awake has to fill the ids before Start uses them.
 * With no service set, requests are counted but nothing is loaded or shown.
 */
#include "services/SecondaryAdNetwork.h"

#include "services/AdManager.h"
#include "state/GameConfig.h"

namespace qv {

void SecondaryAdNetwork::Awake() {
    if (const GameConfig* config = GameConfig::current()) {
        applicationId = config->secondaryApplicationId;
        rewardAndroidId = config->secondaryRewardAndroidId;
        rewardIosID = config->secondaryRewardIosId;
        interstitialAndroidId = config->secondaryInterstitialAndroidId;
        interstitialIosId = config->secondaryInterstitialIosId;
    }
}

void SecondaryAdNetwork::Start() {
    if (service) service->Initialise(applicationId, false);
    rewardAdUnitId = rewardAndroidId;
    interstitialAdUnitId = interstitialAndroidId;
    LoadRewardedAd();
    LoadInterstitialAd();
}

void SecondaryAdNetwork::Update() {
    if (service) service->DeliverPending();
}

bool SecondaryAdNetwork::IsRewardAdLoaded() const { return service && service->IsReady(rewardAdUnitId); }

// The advert being shown keeps its own reward notification, so a fresh request at once does
// not lose the reward of the one on screen.
void SecondaryAdNetwork::ShowRewardedAd() {
    // When none is ready this call shows nothing and only asks for one, so a later call can
    // succeed.
    if (IsRewardAdLoaded()) {
        service->Show(rewardAdUnitId, [](AdService::Result result) {
            // AdManager is looked up when the result arrives, as it may be gone by then; other
            // results give no reward.
            if (result == AdService::Result::Finished && AdManager::instance) AdManager::instance->OnAdCompleted();
        });
    }
    LoadRewardedAd();
}

void SecondaryAdNetwork::LoadRewardedAd() {
    ++rewardAdsRequested;
    if (service) service->Load(rewardAdUnitId);
}

void SecondaryAdNetwork::LoadInterstitialAd() {
    ++interstitialsRequested;
    if (service) service->Load(interstitialAdUnitId);
}

}  // namespace qv
