#pragma once

#include "engine/core/Singleton.h"

namespace qv {

class PrimaryAdNetwork;
class SecondaryAdNetwork;

// Rewarded adverts for the finish screen's coins multiplier and the home screen's free coins.
// It remembers which of the two asked last, takes the first service with an advert ready,
// and hands the reward of an advert watched to the end to the screen that asked.
class AdManager : public LongLivedSingleton<AdManager> {
public:
    static constexpr int coinsMultiplierAd = 1;
    static constexpr int freeCoinsAd = 2;

    PrimaryAdNetwork* primaryNetwork = nullptr;
    SecondaryAdNetwork* secondaryNetwork = nullptr;
    int adID = 0;  // purpose of the latest request; 0 routes nothing

    void OnEnable() override;
    void OnDestroy() override;

    void ShowRewardAd();
    // True when an advert was ready and is being shown.
    bool ShowFreeCarAd();
    void OnAdCompleted();
    bool IsRewardAdReady() const;

private:
    bool ShowRewardedSelection();
};

}  // namespace qv
