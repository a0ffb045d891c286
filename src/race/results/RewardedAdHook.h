#pragma once

namespace qv {

// The finish screen's way to the rewarded adverts. The advert dispatcher points `showRewardAd`
// at its coins-multiplier request while it exists and clears it when it goes; empty means no
// advert can be had, and a request shows nothing, as when no advert is ready. A watched advert
// comes back as FinishScreen::OnAdComplete() on the race's first finish object.
// `rewardAdReady` tells whether a request would show an advert now; the offer is shown only then.
struct RewardedAdHook {
    static inline void (*showRewardAd)() = nullptr;
    static inline bool (*rewardAdReady)() = nullptr;
};

}  // namespace qv
