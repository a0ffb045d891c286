#pragma once

#include <string>
#include <vector>

namespace qv {

// One notification for the player: a title line and a message.
struct DesktopNotification {
    std::string title;
    std::string body;

    bool operator==(const DesktopNotification&) const = default;
};

// Something that puts a notification in front of the player: the desktop's notification
// service, or the game's own banner. Show never waits, so a frame never stands still for
// another process: a service that talks to one does so off the main thread, and what it could
// not deliver comes back on the main thread, in Poll, and goes to its fallback.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Main thread. Returns at once; the notification shows now or a little later.
    virtual void Show(const DesktopNotification& notification) = 0;
    // Main thread, once a frame: hands what could not be delivered to the fallback.
    virtual void Poll() {}

    // Where a notification goes when this service cannot show it; none drops it.
    void SetFallback(NotificationService* fallback) { fallback_ = fallback; }
    NotificationService* fallback() const { return fallback_; }

    // The service installed for this run, or null when the game shows notifications itself
    // (headless runs, tests). The caller keeps ownership; null uninstalls.
    static NotificationService* current();
    static void Install(NotificationService* service);

protected:
    void ToFallback(const DesktopNotification& notification) {
        if (fallback_) fallback_->Show(notification);
    }

private:
    NotificationService* fallback_ = nullptr;
};

// Keeps every notification instead of showing it.
class RecordingNotificationService : public NotificationService {
public:
    void Show(const DesktopNotification& notification) override { shown.push_back(notification); }
    std::vector<DesktopNotification> shown;
};

}  // namespace qv
