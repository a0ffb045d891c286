/*
 * Routes requests for rewarded ads from the results and home screens to whichever ad network is
 * ready, and sends the completion back to the screen that asked. The screens reach it through
 * static hooks, installed on enable and cleared on destroy. The link between request and
 * completion is adID, a single shared value, so the latest request decides where the reward goes.
 */
#include "services/AdManager.h"

#include "engine/core/GameObject.h"
#include "frontend/HomeManager.h"
#include "frontend/HomeServices.h"
#include "race/flow/RaceManager.h"
#include "race/results/FinishScreen.h"
#include "race/results/RewardedAdHook.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"

namespace qv {

void AdManager::OnEnable() {
    RewardedAdHook::showRewardAd = [] {
        // The hooks look up the instance when called instead of capturing this, so a call without
        // a manager does nothing or returns false.
        if (instance) instance->ShowRewardAd();
    };
    RewardedAdHook::rewardAdReady = [] { return instance && instance->IsRewardAdReady(); };
    HomeServices::showFreeCarAd = [] { return instance && instance->ShowFreeCarAd(); };
}

void AdManager::OnDestroy() {
    RewardedAdHook::showRewardAd = nullptr;
    RewardedAdHook::rewardAdReady = nullptr;
    HomeServices::showFreeCarAd = nullptr;
}

void AdManager::ShowRewardAd() {
    // Set before the ad is shown, because OnAdCompleted reads it to choose the receiver.
    adID = coinsMultiplierAd;
    ShowRewardedSelection();
}

bool AdManager::ShowFreeCarAd() {
    adID = freeCoinsAd;
    // Returns whether an ad was started, so the caller can react when none is ready.
    return ShowRewardedSelection();
}

bool AdManager::IsRewardAdReady() const {
    return (primaryNetwork && primaryNetwork->IsRewardAdLoaded()) ||
           (secondaryNetwork && secondaryNetwork->IsRewardAdLoaded());
}

// The primary service first, always; with neither ready nothing happens at all.
bool AdManager::ShowRewardedSelection() {
    if (primaryNetwork && primaryNetwork->IsRewardAdLoaded()) {
        primaryNetwork->ShowAd(primaryNetwork->rewardPlacementId);
        return true;
    }
    if (secondaryNetwork && secondaryNetwork->IsRewardAdLoaded()) {
        secondaryNetwork->ShowRewardedAd();
        return true;
    }
    return false;
}

void AdManager::OnAdCompleted() {
    if (adID == freeCoinsAd) {
        if (HomeManager::instance) HomeManager::instance->OnFreeCarAdComplete();
    } else if (adID == coinsMultiplierAd) {
        RaceManager* race = RaceManager::instance;
        // The list is tested for emptiness first, since front() on an empty vector is undefined.
        // If the race or its finish screen is gone, the completion is dropped.
        if (!race || race->finishGos.empty() || !race->finishGos.front()) return;
        if (auto* finish = race->finishGos.front()->GetComponent<FinishScreen>()) finish->OnAdComplete();
    }
}

}  // namespace qv
