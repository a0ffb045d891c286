/*
 * Plays a notification service on a thread of its own, so that a test can block or poll while
 * calls are taken. The constructor connects and claims the name, and starts the thread only if
 * both succeed; from then on that thread does the reading and replying on the connection. Recorded
 * calls pass to the test through a list guarded by a mutex. The destructor stops and joins the
 * thread before it closes the connection.
 */
#pragma once

#include <dbus/dbus.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

// The desktop's notification service as a test plays it: owns org.freedesktop.Notifications on
// a bus, keeps what each Notify call carried, and answers with an id, or never answers.
class FakeNotificationServer {
public:
    struct Call {
        std::string appName, summary, body, soundHint;
        // Stays at -1 when the argument is not an array, which tells it apart from an empty list.
        int actionCount = -1;
    };

    FakeNotificationServer(const std::string& address, bool answers) : answers_(answers) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other users in the process, so this object may
        // close it; libdbus forbids closing a shared one.
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error) &&
            dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            owned_ = true;
            // Started in the constructor's body, when the members it uses, such as the mutex and
            // the stop flag, are already initialised.
            thread_ = std::thread([this] { Serve(); });
        }
        dbus_error_free(&error);
    }
    ~FakeNotificationServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            // libdbus wants a private connection closed before its last reference is dropped. This
            // also covers a connection that opened but failed to get the name.
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    bool ok() const { return owned_; }
    std::vector<Call> calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    void Serve() {
        // Waiting at most 20 ms at a time lets the loop notice the stop flag soon; a lost
        // connection ends it too.
        while (!stop_ && dbus_connection_read_write(connection_, 20)) {
            // One read can bring in several messages, so the queue is emptied before waiting
            // again.
            while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) Take(m);
                dbus_message_unref(m);
            }
        }
    }
    // The arguments are read strictly in the order of the Notify signature, because each helper
    // moves the shared iterator on by one.
    void Take(DBusMessage* m) {
        Call call;
        DBusMessageIter args;
        dbus_message_iter_init(m, &args);
        call.appName = NextString(args);
        dbus_message_iter_next(&args);  // replaces_id
        NextString(args);                // app_icon
        call.summary = NextString(args);
        call.body = NextString(args);
        call.actionCount = Count(args);
        call.soundHint = SoundHint(args);
        dbus_uint32_t id = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(call);
            // Taken after the call is added, so the first call is answered with id 1.
            id = static_cast<dbus_uint32_t>(calls_.size());
        }
        // The call is already recorded here, so a test can see that it arrived even when no answer
        // follows.
        if (!answers_) return;
        DBusMessage* reply = dbus_message_new_method_return(m);
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(connection_, reply, nullptr);
        dbus_message_unref(reply);
    }
    static std::string NextString(DBusMessageIter& args) {
        std::string text;
        if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_STRING) {
            const char* s = nullptr;
            dbus_message_iter_get_basic(&args, &s);
            text = s;
        }
        // Moves on even when the argument was not a string, so that the later ones still line up.
        dbus_message_iter_next(&args);
        return text;
    }
    static int Count(DBusMessageIter& args) {
        if (dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return -1;
        DBusMessageIter items;
        dbus_message_iter_recurse(&args, &items);
        int n = 0;
        while (dbus_message_iter_get_arg_type(&items) != DBUS_TYPE_INVALID) {
            ++n;
            dbus_message_iter_next(&items);
        }
        dbus_message_iter_next(&args);
        return n;
    }
    static std::string SoundHint(DBusMessageIter& args) {
        if (dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return "";
        DBusMessageIter hints, entry, value;
        dbus_message_iter_recurse(&args, &hints);
        for (; dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&hints)) {
            dbus_message_iter_recurse(&hints, &entry);
            // Reading the key also steps the entry on to its value, which is a variant and has to
            // be opened once more to reach the string.
            if (NextString(entry) != "sound-name") continue;
            dbus_message_iter_recurse(&entry, &value);
            return NextString(value);
        }
        return "";
    }

    bool answers_;
    DBusConnection* connection_ = nullptr;
    bool owned_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace qv::test
