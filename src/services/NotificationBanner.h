#pragma once

#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/NotificationService.h"

namespace qv {

class Canvas;
class Text;

// The game's own notification service, for a desktop without one (and for headless runs): a
// band across the top of the screen with the title and the message, for a few seconds of real
// time, above every screen but below an advert. It lets every press through to what is under
// it. Notifications that come while one is up wait their turn.
class NotificationBanner : public Behaviour, public NotificationService {
public:
    static constexpr float showSeconds = 5.0f;     // real time each notification stays up
    static constexpr int sortingOrder = 1800;      // above screens and pop-ups, below the advert overlay

    void Show(const DesktopNotification& notification) override;
    void Update() override;
    void OnDestroy() override;

    bool isShowing() const;
    // Every notification put up this run, in order.
    const std::vector<DesktopNotification>& shown() const { return shown_; }

private:
    void PutUp(const DesktopNotification& notification);
    void Build();

    std::deque<DesktopNotification> waiting_;
    std::vector<DesktopNotification> shown_;
    double hideAt_ = 0;  // real time
    Canvas* canvas_ = nullptr;
    Text* title_ = nullptr;
    Text* message_ = nullptr;
};

}  // namespace qv
