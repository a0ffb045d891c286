#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AdService.h"

namespace qv {

class Canvas;
class Text;

// The desktop's advertising service, which behaves as a phone's does: an advert loads for a
// while before it is ready, plays full screen with a countdown, and can be closed at any
// time; closed after the countdown it counts as watched to the end, before it as skipped.
// A test advert, with no network behind it.
class DesktopAdService : public Behaviour, public AdService {
public:
    static constexpr int overlaySortingOrder = 2000;  // above every screen and pop-up

    float loadDelaySeconds = 1.5f;   // real time from a load to ready
    float advertSeconds = 5.0f;      // real time of the countdown
    bool fill = true;                // false: no advert ever comes (no fill, no network)
    bool reloadsItself = false;      // placement services load the next advert on their own
    std::string serviceName = "Test advert";

    void Initialise(const std::string& applicationId, bool testMode) override;
    void Load(const std::string& unit) override;
    bool IsReady(const std::string& unit) const override;
    bool Show(const std::string& unit, OnClosed onClosed) override;

    void Update() override;
    void OnDestroy() override;

    // The advert on screen, if any, and how long it still runs.
    bool isShowing() const { return overlay_ != nullptr; }
    float secondsLeft() const;
    // The close button's action.
    void OnClickClose();

private:
    void BuildOverlay();
    void UpdateCountdown();

    std::map<std::string, double> readyAt_;  // unit -> real time at which it is ready
    std::string showing_;
    OnClosed onClosed_;
    double shownAt_ = 0;
    bool initialised_ = false;
    Canvas* overlay_ = nullptr;
    Text* countdown_ = nullptr;
};

}  // namespace qv
