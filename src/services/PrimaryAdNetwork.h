#pragma once

#include <string>

#include "engine/core/Singleton.h"
#include "engine/platform/AdService.h"

namespace qv {

// The wrapper of the first advertising service, which names adverts by placement and loads
// them on its own. Always asked first.
class PrimaryAdNetwork : public LongLivedSingleton<PrimaryAdNetwork> {
public:
    static constexpr bool testMode = true;  // the service's test adverts, as the build ships

    std::string androidGameId;
    std::string iosGameId;  // kept for the iOS build; not read here
    std::string adUnitID;   // the game id in use, from androidGameId on the first frame
    std::string rewardPlacementId;
    AdService* service = nullptr;  // set by the scene builder

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsRewardAdLoaded() const;
    void ShowAd(std::string placementId);

private:
    void AdCallbackhandler(AdService::Result result);
};

}  // namespace qv
