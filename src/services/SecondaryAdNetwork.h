#pragma once

#include <string>

#include "engine/core/Singleton.h"
#include "engine/platform/AdService.h"

namespace qv {

// The wrapper of the second advertising service, which names adverts by ad unit and loads
// one when asked. It keeps one rewarded advert requested at all times, and requests one
// interstitial at start-up that the game never shows.
class SecondaryAdNetwork : public LongLivedSingleton<SecondaryAdNetwork> {
public:
    std::string applicationId;
    std::string rewardAndroidId;
    std::string rewardIosID;  // kept for the iOS build; not read here
    std::string rewardAdUnitId;
    std::string interstitialAndroidId;
    std::string interstitialIosId;  // kept for the iOS build; not read here
    std::string interstitialAdUnitId;
    AdService* service = nullptr;  // set by the scene builder
    int rewardAdsRequested = 0;    // rewarded adverts asked for this run
    int interstitialsRequested = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsRewardAdLoaded() const;
    void ShowRewardedAd();

private:
    void LoadRewardedAd();
    void LoadInterstitialAd();
};

}  // namespace qv
