#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/NotificationService.h"

struct DBusConnection;
struct DBusMessage;

namespace qv {

struct DbusCalls;

// The desktop's notification service (org.freedesktop.Notifications) over the D-Bus session
// bus. A worker thread of its own connects, sends and waits for the answers, with time-outs,
// so the game's frames never wait on the bus. A notification that cannot be delivered (no bus,
// no service, a service that does not answer in time) comes back on the main thread in Poll and
// goes to the fallback; the first such failure of a run is logged once, with its reason.
class DbusNotificationService : public NotificationService {
public:
    struct Options {
        std::string appName;  // the program as the desktop names it beside each notification
        std::string busAddress = SessionBusAddress();  // empty: there is no bus
        int connectTimeoutMs = 1000;
        // Generous: a service started on demand by the bus takes a moment to answer its first call.
        int callTimeoutMs = 5000;
    };

    // The session bus that the desktop announces: DBUS_SESSION_BUS_ADDRESS, else the bus of the
    // user's runtime folder. Empty when there is none. Never starts a bus of its own.
    static std::string SessionBusAddress();

    DbusNotificationService();
    explicit DbusNotificationService(Options options);
    // Stops the worker. A call still waiting is given up within one slice of the bus's poll.
    ~DbusNotificationService() override;
    DbusNotificationService(const DbusNotificationService&) = delete;
    DbusNotificationService& operator=(const DbusNotificationService&) = delete;

    void Show(const DesktopNotification& notification) override;
    void Poll() override;

    // Notifications that the desktop's service took (any thread).
    int delivered() const { return delivered_.load(); }

private:
    using Failure = std::pair<DesktopNotification, std::string>;

    void Run();
    bool Deliver(const DesktopNotification& notification, std::string& why);
    bool Connect(std::string& why);
    void Disconnect();
    DBusMessage* Call(DBusMessage* message, int timeoutMs, std::string& why);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DesktopNotification> outbox_;
    std::vector<Failure> undelivered_;
    bool stopping_ = false;
    std::atomic<int> delivered_{0};
    bool warned_ = false;                     // main thread only
    const DbusCalls* dbus_ = nullptr;         // the worker's only: set when it starts
    std::string dbusProblem_;                 // the worker's only: why libdbus could not be loaded
    DBusConnection* connection_ = nullptr;    // the worker's only
    std::thread worker_;                      // started by the first Show
};

}  // namespace qv
