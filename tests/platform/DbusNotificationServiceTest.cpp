/*
 * Tests the D-Bus notification service on a private bus, with a scripted server in place of the
 * desktop. A notification handed to Show ends in one of two places, the server or the fallback,
 * and the tests call Poll until one of them has it. The cases cover delivery, each kind of
 * failure, and closing while an answer is still awaited. Where dbus-daemon cannot be started, the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "FakeNotificationServer.h"
#include "PrivateSessionBus.h"
#include "engine/core/Log.h"
#include "engine/platform/DbusNotificationService.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

const DesktopNotification kReminder{"Vantorra", "Can you win the next level like a PRO?"};
const DesktopNotification kOther{"Title", "Soon"};

// Polls as the game's frames would until `done` holds or ten seconds have passed.
bool PollUntil(DbusNotificationService& service, const std::function<bool()>& done) {
    // The limit turns a notification that never arrives into a failed assertion instead of a hung
    // run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
        service.Poll();
    }
    return true;
}

// Counts the warnings given while it lives.
class WarningCounter {
public:
    WarningCounter() {
        // The sink captures this object, so it must not stay installed after the counter is gone;
        // the destructor puts back the sink that SetSink returned here.
        old_ = Log::SetSink([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    }
    ~WarningCounter() { Log::SetSink(old_); }
    int warnings = 0;

private:
    Log::Sink old_;
};

class DesktopNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The bus is a member and is already started when SetUp runs. A skip here keeps the test
        // body from running.
        if (!bus.ok()) GTEST_SKIP() << "dbus-daemon is not installed";
    }
    DbusNotificationService::Options On(const std::string& address, int callTimeoutMs = 5000) const {
        DbusNotificationService::Options o;
        o.appName = "Test game";
        o.busAddress = address;
        o.callTimeoutMs = callTimeoutMs;
        return o;
    }

    // The bus and the fallback belong to the fixture and outlive the service, which is local to
    // each test and holds a pointer to the fallback.
    PrivateSessionBus bus;
    RecordingNotificationService fallback;
};

TEST_F(DesktopNotifications, TheServiceShowsItAndTheGameDoesNot) {
    FakeNotificationServer server(bus.address(), true);
    ASSERT_TRUE(server.ok());
    DbusNotificationService service(On(bus.address()));
    service.SetFallback(&fallback);
    service.Show(kReminder);
    ASSERT_TRUE(PollUntil(service, [&] { return service.delivered() == 1; }));
    // One more Poll gives a wrongly queued fallback the chance to show up before the check that
    // there is none.
    service.Poll();
    EXPECT_TRUE(fallback.shown.empty());
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].appName, "Test game");
    EXPECT_EQ(calls[0].summary, kReminder.title);
    EXPECT_EQ(calls[0].body, kReminder.body);
    // Zero means that an empty list of actions was sent; the server records -1 if the argument is
    // not a list at all.
    EXPECT_EQ(calls[0].actionCount, 0);
    EXPECT_EQ(calls[0].soundHint, "message-new-instant");
}

// Each way the desktop can fail to show a notification; the game shows it instead.
struct Undeliverable {
    const char* name;
    enum { NoBus, NothingListens, NoService, NeverAnswers, NotText } kind;
};
void PrintTo(const Undeliverable& c, std::ostream* os) { *os << c.name; }

class UndeliverableNotifications : public DesktopNotifications,
                                   public ::testing::WithParamInterface<Undeliverable> {};

TEST_P(UndeliverableNotifications, GoToTheFallbackInOrderWithOneLogLine) {
    const auto kind = GetParam().kind;
    std::unique_ptr<FakeNotificationServer> server;
    // The server runs for two kinds only. For NotText it would answer, so a missing delivery
    // cannot be put down to silence. NoService uses the live bus with nobody owning the
    // notification name.
    if (kind == Undeliverable::NeverAnswers || kind == Undeliverable::NotText) {
        server = std::make_unique<FakeNotificationServer>(bus.address(), kind == Undeliverable::NotText);
        ASSERT_TRUE(server->ok());
    }
    // NothingListens names a socket inside the bus's own folder that nothing has created.
    const std::string address = kind == Undeliverable::NoBus            ? ""
                                : kind == Undeliverable::NothingListens ? "unix:path=" + (bus.folder() / "none").string()
                                                                        : bus.address();
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that is cut short. The
    // first case has the bad text in the title, the second in the body.
    const DesktopNotification first = kind == Undeliverable::NotText ? DesktopNotification{"Vant\xff", "x"} : kReminder;
    const DesktopNotification second = kind == Undeliverable::NotText ? DesktopNotification{"T", "\xc3"} : kOther;
    // Declared before the service so that warnings given while the service closes are still
    // caught.
    WarningCounter log;
    // A time-out of 300 ms lets the unanswered calls fail well within the ten seconds that
    // PollUntil allows.
    DbusNotificationService service(On(address, 300));
    service.SetFallback(&fallback);
    service.Show(first);
    service.Show(second);
    ASSERT_TRUE(PollUntil(service, [&] { return fallback.shown.size() == 2; }));
    EXPECT_EQ(fallback.shown, (std::vector<DesktopNotification>{first, second}));
    // Two notifications fail but only one warning is logged, so a broken desktop does not fill the
    // log.
    EXPECT_EQ(log.warnings, 1);
    EXPECT_EQ(service.delivered(), 0);
    if (kind == Undeliverable::NotText) {
        // The bad text must be stopped before it goes out, so the server sees no call.
        EXPECT_TRUE(server->calls().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, UndeliverableNotifications,
                         ::testing::Values(Undeliverable{"NoBus", Undeliverable::NoBus},
                                           Undeliverable{"NothingListensAtTheAddress", Undeliverable::NothingListens},
                                           Undeliverable{"NoNotificationService", Undeliverable::NoService},
                                           Undeliverable{"ServiceNeverAnswers", Undeliverable::NeverAnswers},
                                           Undeliverable{"TextIsNotUtf8", Undeliverable::NotText}),
                         [](const ::testing::TestParamInfo<Undeliverable>& c) { return std::string(c.param.name); });

// The game's thread hands a notification over and goes on while the service keeps it waiting;
// closing the game then gives the call up instead of waiting out its time-out.
TEST_F(DesktopNotifications, NoFrameWaitsForAServiceThatDoesNotAnswer) {
    FakeNotificationServer server(bus.address(), false);
    ASSERT_TRUE(server.ok());
    // Held in an optional so that the test chooses when the destructor runs and can time it. The
    // 60 s time-out is far longer than the ten seconds allowed below, so the call cannot simply
    // expire in time.
    std::optional<DbusNotificationService> service(std::in_place, On(bus.address(), 60'000));
    service->SetFallback(&fallback);
    service->Show(kReminder);
    // Waiting until the server has recorded the call makes sure that it is in flight, unanswered,
    // when the service is closed.
    ASSERT_TRUE(PollUntil(*service, [&] { return server.calls().size() == 1; }));
    service->Show(kOther);
    service->Poll();
    EXPECT_TRUE(fallback.shown.empty()) << "still waiting for the answer, not given up";
    const auto closing = std::chrono::steady_clock::now();
    service.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 10s) << "closing waited for the 60 s time-out";
}

}  // namespace
}  // namespace qv::test
