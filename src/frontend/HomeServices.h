#pragma once

namespace qv {

// The home screen's way to the phone services that are not built yet. The advert dispatcher
// points `showFreeCarAd` at its free-coins request (true when an advert was ready and shown)
// and the share manager points `share` at its screenshot-and-share routine; each clears its
// pointer when it goes. Empty means the service is not there: the button does nothing more
// than log its event. A watched free-coins advert comes back as HomeManager::OnFreeCarAdComplete().
struct HomeServices {
    static inline bool (*showFreeCarAd)() = nullptr;
    static inline void (*share)() = nullptr;
};

}  // namespace qv
