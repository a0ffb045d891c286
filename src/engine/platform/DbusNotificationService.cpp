/*
 * Sends desktop notifications over the session bus from a worker thread, so that Show never waits
 * for an answer. Show queues the notification and starts the worker if needed; Run takes entries
 * in turn through Deliver, which connects when there is no connection, builds the message and
 * waits for the reply in Call. Failures collect in undelivered_ until Poll passes them to the
 * fallback on its caller's thread. mutex_ guards both queues and stopping_, while the connection
 * is used by the worker alone and needs no lock here.
 */
#include "engine/platform/DbusNotificationService.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <dbus/dbus.h>

#include "engine/core/Log.h"
#include "engine/platform/RuntimeLibrary.h"

namespace qv {

// The calls of libdbus the service makes. libdbus (with systemd's library and the compression
// and crypto libraries under it) is loaded by the worker when the first notification goes out:
// a run that shows none never loads it.
#define QV_DBUS_CALLS(X)                                                                                      \
    X(dbus_threads_init_default) X(dbus_error_init) X(dbus_error_free) X(dbus_validate_utf8)                  \
    X(dbus_connection_open_private) X(dbus_connection_set_exit_on_disconnect) X(dbus_connection_close)        \
    X(dbus_connection_unref) X(dbus_connection_get_is_connected) X(dbus_connection_send_with_reply)           \
    X(dbus_connection_read_write_dispatch) X(dbus_message_new_method_call) X(dbus_message_unref)              \
    X(dbus_message_iter_init_append) X(dbus_message_iter_append_basic) X(dbus_message_iter_open_container)    \
    X(dbus_message_iter_close_container) X(dbus_pending_call_get_completed) X(dbus_pending_call_steal_reply)  \
    X(dbus_pending_call_cancel) X(dbus_pending_call_unref) X(dbus_set_error_from_message)

// The members and the lookups in TakeDbusCalls come from the same list, so a call added there gets
// both.
struct DbusCalls {
    QV_DBUS_CALLS(QV_CALL_MEMBER)
};

namespace {

// The lookups are chained with &&, and the final true closes the chain.
bool TakeDbusCalls(void* library, DbusCalls& calls) { return QV_DBUS_CALLS(QV_CALL_TAKE) true; }

const DbusCalls* LoadDbus(std::string* problem) {
    // Static, so every service in the process shares one loaded library.
    static RuntimeLibrary<DbusCalls> library("libdbus-1.so.3", TakeDbusCalls);
    return library.Load(problem);
}

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kServicePath = "/org/freedesktop/Notifications";
constexpr int kPollSliceMs = 50;       // how long the worker blocks on the socket between looks at the clock
constexpr dbus_int32_t kServerDecidesExpiry = -1;
constexpr const char* kSoundHint = "sound-name";
constexpr const char* kSound = "message-new-instant";  // the theme's sound for a new message

// Copies the text out, so the caller may free the error afterwards.
std::string ErrorText(const DBusError& error) {
    std::string text = error.name ? error.name : "D-Bus error";
    if (error.message) text += std::string(": ") + error.message;
    return text;
}

// The hints dictionary: the sound the reminder asks for, and nothing the service must know.
bool AppendHints(const DbusCalls& dbus, DBusMessageIter& args) {
    // Builds an a{sv} array with one entry, a string key and a variant holding a string.
    // Containers are closed from the innermost outwards. The chain stops at the first failure, and
    // the caller then drops the whole message.
    DBusMessageIter hints, entry, value;
    const char* key = kSoundHint;
    const char* sound = kSound;
    return dbus.dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
           dbus.dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus.dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus.dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) &&
           dbus.dbus_message_iter_append_basic(&value, DBUS_TYPE_STRING, &sound) &&
           dbus.dbus_message_iter_close_container(&entry, &value) && dbus.dbus_message_iter_close_container(&hints, &entry) &&
           dbus.dbus_message_iter_close_container(&args, &hints);
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
DBusMessage* NotifyMessage(const DbusCalls& dbus, const std::string& appName, const DesktopNotification& n) {
    // The caller owns the returned message and must release it; null means it could not be built.
    DBusMessage* message = dbus.dbus_message_new_method_call(kService, kServicePath, kService, "Notify");
    if (!message) return nullptr;
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summary = n.title.c_str();
    const char* body = n.body.c_str();
    const dbus_uint32_t replacesNone = 0;
    const dbus_int32_t expiry = kServerDecidesExpiry;
    DBusMessageIter args, actions;
    dbus.dbus_message_iter_init_append(message, &args);
    // The order and types must match the signature the service expects, susssasa{sv}i. The actions
    // array is opened and closed empty because its place can't be left out. Basic values are
    // passed by address, which is why each has a local variable.
    const bool built = dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                       dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesNone) &&
                       dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                       dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                       dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
                       dbus.dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
                       dbus.dbus_message_iter_close_container(&args, &actions) && AppendHints(dbus, args) &&
                       dbus.dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
    if (built) return message;
    dbus.dbus_message_unref(message);
    return nullptr;
}

bool IsUtf8(const DbusCalls& dbus, const std::string& text) {
    // The check below reads a C string and would stop at an embedded null, passing text of which
    // only the start was looked at.
    if (text.find('\0') != std::string::npos) return false;
    DBusError error;
    dbus.dbus_error_init(&error);
    const bool valid = dbus.dbus_validate_utf8(text.c_str(), &error);
    dbus.dbus_error_free(&error);
    return valid;
}

}  // namespace

// Looks in the environment first, then for a socket file: a runtime folder /run/user/1000 gives
// unix:path=/run/user/1000/bus. An empty result means no bus was found, and Connect reports an
// empty address as a failure.
std::string DbusNotificationService::SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    // The bus that a user's session manager keeps in the runtime folder, where no address is set.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path bus = std::filesystem::path(runtime) / "bus";
        std::error_code ec;
        // With the error code, a folder that can't be read counts as having no bus instead of
        // throwing.
        if (std::filesystem::exists(bus, ec)) return "unix:path=" + bus.string();
    }
    return "";
}

DbusNotificationService::DbusNotificationService() : DbusNotificationService(Options{}) {}

DbusNotificationService::DbusNotificationService(Options options) : options_(std::move(options)) {}

// Entries still in the outbox are dropped. A worker waiting for an answer notices the flag after
// its current slice, so the join is not held up for the full time-out.
DbusNotificationService::~DbusNotificationService() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker can't miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void DbusNotificationService::Show(const DesktopNotification& notification) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outbox_.push_back(notification);
        // Checked under the lock, so two callers can't both start a worker. The thread leaves its
        // loop only when stopping_ is set, so a joinable worker is still taking entries.
        if (!worker_.joinable()) worker_ = std::thread(&DbusNotificationService::Run, this);
    }
    wake_.notify_one();
}

void DbusNotificationService::Poll() {
    // The failures are swapped out so that the lock is free while logging and fallback run, and
    // the worker can go on meanwhile.
    std::vector<Failure> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failed.swap(undelivered_);
    }
    for (const Failure& f : failed) {
        // One warning covers the run; later failures go to the fallback silently.
        if (!warned_) {
            warned_ = true;
            Log::Warning("notifications: the desktop's notification service cannot show them (" + f.second +
                         "); the game shows them itself.");
        }
        ToFallback(f.first);
    }
}

// The worker: one notification at a time, in the order they came.
void DbusNotificationService::Run() {
    // Loaded before the lock is taken, so a Show during the load isn't held up. A failed load
    // doesn't end the worker: each entry then fails in Deliver with the reason and still reaches
    // the fallback.
    dbus_ = LoadDbus(&dbusProblem_);
    // Must come before other use of libdbus, as it sets up the library's own locking.
    if (dbus_) dbus_->dbus_threads_init_default();
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !outbox_.empty(); });
        // Stopping wins over entries still waiting.
        if (stopping_) break;
        // A copy, because the entry leaves the queue and the lock is released during delivery.
        const DesktopNotification next = outbox_.front();
        outbox_.pop_front();
        lock.unlock();
        std::string why;
        const bool ok = Deliver(next, why);
        lock.lock();
        if (ok) ++delivered_;
        else undelivered_.push_back({next, why});
    }
    lock.unlock();
    // Closed by the thread that used it, after its last call.
    Disconnect();
}

// True only when the service has answered without an error; otherwise why holds the reason that
// Poll may log.
bool DbusNotificationService::Deliver(const DesktopNotification& notification, std::string& why) {
    if (!dbus_) {
        why = "libdbus cannot be loaded: " + dbusProblem_;
        return false;
    }
    // libdbus refuses text that is not UTF-8, and a service could not show it anyway.
    if (!IsUtf8(*dbus_, notification.title) || !IsUtf8(*dbus_, notification.body)) {
        why = "the text is not UTF-8";
        return false;
    }
    // The connection is kept from one notification to the next and opened again only after
    // Disconnect has cleared it.
    if (!connection_ && !Connect(why)) return false;
    DBusMessage* message = NotifyMessage(*dbus_, options_.appName, notification);
    if (!message) {
        why = "out of memory";
        return false;
    }
    DBusMessage* reply = Call(message, options_.callTimeoutMs, why);
    // Our reference is released whether or not an answer came.
    dbus_->dbus_message_unref(message);
    if (!reply) return false;
    dbus_->dbus_message_unref(reply);
    return true;
}

// A private connection, registered by hand: the library's own registration waits up to 25 s.
bool DbusNotificationService::Connect(std::string& why) {
    if (options_.busAddress.empty()) {
        why = "there is no session bus";
        return false;
    }
    DBusError error;
    dbus_->dbus_error_init(&error);
    // A private connection can be closed here without cutting off other users of libdbus in the
    // process.
    connection_ = dbus_->dbus_connection_open_private(options_.busAddress.c_str(), &error);
    if (!connection_) {
        why = ErrorText(error);
        dbus_->dbus_error_free(&error);
        return false;
    }
    // Losing the bus must not end the game.
    dbus_->dbus_connection_set_exit_on_disconnect(connection_, FALSE);
    // The bus requires Hello as a connection's first message; other messages are refused until it
    // has been answered.
    DBusMessage* hello = dbus_->dbus_message_new_method_call(kBusName, kBusPath, kBusName, "Hello");
    DBusMessage* reply = hello ? Call(hello, options_.connectTimeoutMs, why) : nullptr;
    if (hello) dbus_->dbus_message_unref(hello);
    if (!reply) {
        if (!hello) why = "out of memory";
        // Call may already have disconnected, in which case this does nothing.
        Disconnect();
        return false;
    }
    dbus_->dbus_message_unref(reply);
    return true;
}

void DbusNotificationService::Disconnect() {
    if (!connection_) return;
    // libdbus requires a private connection to be closed before its last reference goes. Clearing
    // the pointer makes a repeated call harmless and tells Deliver to connect again.
    dbus_->dbus_connection_close(connection_);
    dbus_->dbus_connection_unref(connection_);
    connection_ = nullptr;
}

// Sends and waits for the answer in short slices, so that the game closing never waits out a
// time-out. Null, with the reason, for an error answer, no answer in time or a lost connection.
DBusMessage* DbusNotificationService::Call(DBusMessage* message, int timeoutMs, std::string& why) {
    DBusPendingCall* pending = nullptr;
    // The library's own time-out is switched off, because the loop below keeps the deadline. A
    // send can also succeed with no pending call when the connection is already closed, hence the
    // second test.
    if (!dbus_->dbus_connection_send_with_reply(connection_, message, &pending, DBUS_TIMEOUT_INFINITE) || !pending) {
        why = "the bus connection is closed";
        Disconnect();
        return nullptr;
    }
    // The steady clock isn't affected by changes to the system's time. With a time-out of 1000 ms
    // and slices of 50 ms, the loop looks at the clock about 20 times on a silent bus and may end
    // up to a slice late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!dbus_->dbus_pending_call_get_completed(pending)) {
        const bool stop = [this] {
            // Run releases mutex_ before it calls Deliver; if it still held it, this lock would
            // deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            return stopping_;
        }();
        if (stop || std::chrono::steady_clock::now() >= deadline) {
            why = stop ? "the game closed first" : "no answer within " + std::to_string(timeoutMs) + " ms";
            // Cancelled so that a late answer is ignored. The connection itself stays open for the
            // next notification.
            dbus_->dbus_pending_call_cancel(pending);
            dbus_->dbus_pending_call_unref(pending);
            return nullptr;
        }
        // False means the connection has gone. The reply may still have been read before that, so
        // completion is tested again below.
        if (!dbus_->dbus_connection_read_write_dispatch(connection_, kPollSliceMs)) break;
    }
    // Stealing passes ownership of the reply to this function, and on success to the caller.
    DBusMessage* reply = dbus_->dbus_pending_call_get_completed(pending) ? dbus_->dbus_pending_call_steal_reply(pending) : nullptr;
    dbus_->dbus_pending_call_unref(pending);
    if (!reply) {
        why = "the bus connection was lost";
        Disconnect();
        return nullptr;
    }
    DBusError error;
    dbus_->dbus_error_init(&error);
    // True only for an error reply, whose name and message it copies; an ordinary reply falls
    // through and is returned.
    if (dbus_->dbus_set_error_from_message(&error, reply)) {
        why = ErrorText(error);
        dbus_->dbus_error_free(&error);
        dbus_->dbus_message_unref(reply);
        // The library answers for a bus that went away; the next notification connects again.
        if (!dbus_->dbus_connection_get_is_connected(connection_)) Disconnect();
        return nullptr;
    }
    return reply;
}

}  // namespace qv
