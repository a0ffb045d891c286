#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class NotificationBanner;
struct DesktopNotification;

// The reminder that invites the player back about a day after each launch. A desktop has no
// notification service that outlives the game, so the schedule is kept in the preference
// store and a reminder that falls due while the game runs is shown then, once, through the
// desktop's notification service when the run has one, else on the game's own banner.
class NotifyManager : public LongLivedSingleton<NotifyManager> {
public:
    static constexpr const char* storeKey = "notifications.pending";
    static constexpr int reminderSeconds = 86000;  // 23 h 53 min 20 s, not a whole day
    static constexpr int reminderId = 0;
    static constexpr float checkSeconds = 1.0f;  // real time between looks at the schedule

    struct Pending {
        int id = 0;
        int64_t dueUtcTicks = 0;
        std::string title;
        std::string msg;
    };

    NotificationBanner* banner = nullptr;  // the game's own service, and the desktop's fallback

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetLocalNotification(std::string title, std::string msg, int timeInSecs, int id);
    void CancelAllNotifications();

    std::vector<Pending> PendingNotifications() const;
    // The reminders shown this run, as "title: message".
    const std::vector<std::string>& shown() const { return shown_; }
    // Takes every reminder that is due off the schedule, then shows it.
    void ShowDue();

private:
    Routine WatchCo();
    void Deliver(const DesktopNotification& notification);
    void Store(const std::vector<Pending>& pending);

    std::vector<std::string> shown_;
};

}  // namespace qv
