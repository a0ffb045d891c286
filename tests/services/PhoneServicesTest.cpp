/*
 * Drives the menu of a running game and checks what reaches the phone-like services around it:
 * reminders, sharing and screenshots. Reminder tests move the wall clock by hand, since stepping
 * frames doesn't, and then step frames so the game notices what is due. A due reminder goes to the
 * installed notification service or to the game's own banner. The drawn tests send the user's
 * folders into a temporary one and look at the files written there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "../state/TempDir.h"
#include "MenuTestSupport.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DbusNotificationService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "scenes/GameSession.h"
#include "services/NotificationBanner.h"
#include "services/NotifyManager.h"
#include "services/ScreenshotEditor.h"
#include "services/ShareManager.h"
#include "state/GameConfig.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The due time is compared with a clock reading taken before the menu is shown, so the time spent
// getting there has to be allowed for.
constexpr int64_t kTickSlack = 5 * ClockTicks::perSecond;  // a launch's own frames

TEST(Reminder, EachLaunchCancelsAndSchedulesItAgain) {
    TempDir dir;
    const auto launch = [&](int64_t movedHours) {
        GameSession s(GameSessionOptions{.userDir = dir.path().string()});
        // SetOffset comes after the session is made and before the menu is shown, so the reminder
        // is scheduled from the moved clock.
        ClockTicks::SetOffset(movedHours * ClockTicks::perHour);
        const int64_t launchedAt = ClockTicks::UtcNow();
        EXPECT_TRUE(menutest::ShowMenu(s));
        const auto pending = NotifyManager::instance->PendingNotifications();
        // Both launches use the same user folder, so a single entry after the second one means the
        // first reminder was replaced and not added to.
        EXPECT_EQ(pending.size(), 1u);
        // EXPECT doesn't stop the lambda, so this return guards the pending[0] reads below.
        if (pending.empty()) return;
        EXPECT_EQ(pending[0].id, NotifyManager::reminderId);
        EXPECT_EQ(pending[0].title, "Vantorra");
        EXPECT_EQ(pending[0].msg, "Can you win the next level like a PRO?");
        // 86000 s is 23 h 53 min 20 s. On the second launch, a reminder left from the first would
        // be due 3600 s too early, far outside the five seconds of slack.
        EXPECT_NEAR(static_cast<double>(pending[0].dueUtcTicks - launchedAt), 86000.0 * ClockTicks::perSecond, kTickSlack);
    };
    launch(0);
    launch(1);
}

// Installs a notification service for one test, and takes it out again.
class InstalledService {
public:
    // Declare this after the service it installs: locals are destroyed in reverse order, so the
    // service is taken out before it is destroyed.
    explicit InstalledService(NotificationService& service) { NotificationService::Install(&service); }
    ~InstalledService() { NotificationService::Install(nullptr); }
};

std::string TextOf(GameSession& s, std::string_view path) {
    GameObject* go = s.systems().ui.Find(path);
    const Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<none>";
}

// The desktop's service answers on a thread of its own, in real time, while a session's frames
// run faster than that: steps frames until `done` holds, for ten seconds of the machine's clock.
bool StepUntil(GameSession& s, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before any frame, so one that already holds
    // costs no step. The sleep gives the service's thread real time to answer.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s.Frames(1);
    }
    return true;
}

const DesktopNotification kDayReminder{"Vantorra", "Can you win the next level like a PRO?"};
constexpr const char* kBannerTitle = "NotificationBanner/Band/Title";
constexpr const char* kBannerMessage = "NotificationBanner/Band/Message";

TEST(Reminder, ADueReminderGoesOnceToTheDesktopsServiceAndOffTheSchedule) {
    GameSession s;
    ASSERT_TRUE(menutest::ShowMenu(s));
    RecordingNotificationService desktop;
    InstalledService installed(desktop);
    // Due in 60 s. The two seconds of frames that follow must show nothing, and moving the clock
    // by 61 s then puts it one second past due.
    NotifyManager::instance->SetLocalNotification("Title", "Soon", 60, 7);
    s.Seconds(2);
    EXPECT_TRUE(desktop.shown.empty());
    ClockTicks::MoveBy(61 * ClockTicks::perSecond);  // the wall clock, which a session steps past
    s.Seconds(1.5);
    // The extra stretch gives a second delivery the chance to happen; the exact list below would
    // show it.
    s.Seconds(3);
    EXPECT_EQ(desktop.shown, (std::vector<DesktopNotification>{{"Title", "Soon"}}));
    EXPECT_FALSE(menutest::Shown(s, kBannerTitle)) << "the desktop showed it; the game does not as well";
    const auto pending = NotifyManager::instance->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u) << "the day's reminder stays";
    EXPECT_EQ(pending[0].id, NotifyManager::reminderId);
}

// The launch's own reminder, 86000 s on in the same run, on the game's banner for a few seconds.
TEST(Reminder, TheLaunchsReminderFallsDueLaterAndShowsOnTheBanner) {
    GameSession s;
    ASSERT_TRUE(menutest::ShowMenu(s));
    // Stops five seconds short of the due time. The later move of six seconds passes it by one, so
    // the two checks sit on either side of the moment.
    ClockTicks::MoveBy(int64_t{NotifyManager::reminderSeconds - 5} * ClockTicks::perSecond);
    s.Seconds(2);
    EXPECT_FALSE(menutest::Shown(s, kBannerTitle)) << "five seconds early";
    ClockTicks::MoveBy(6 * ClockTicks::perSecond);
    s.Seconds(1.5);
    ASSERT_TRUE(menutest::Shown(s, kBannerTitle));
    EXPECT_EQ(TextOf(s, kBannerTitle), kDayReminder.title);
    EXPECT_EQ(TextOf(s, kBannerMessage), kDayReminder.body);
    EXPECT_TRUE(NotifyManager::instance->PendingNotifications().empty());
    s.Seconds(NotificationBanner::showSeconds + 0.5);
    EXPECT_FALSE(menutest::Shown(s, kBannerTitle));
    // shown() still lists the reminder after the banner has gone, so this also proves it was shown
    // just once.
    EXPECT_EQ(NotifyManager::instance->banner->shown(), std::vector<DesktopNotification>{kDayReminder});
}

// A desktop without a session bus: each reminder shows on the banner in turn, and the log says
// why once.
TEST(Reminder, WithoutABusTheBannerShowsEachReminderAndTheLogSaysSoOnce) {
    GameSession s;
    ASSERT_TRUE(menutest::ShowMenu(s));
    menutest::EventLog log;
    DbusNotificationService::Options noBus;
    noBus.busAddress = "";
    DbusNotificationService desktop(noBus);
    InstalledService installed(desktop);
    NotifyManager::instance->SetLocalNotification("First", "One", 10, 1);
    NotifyManager::instance->SetLocalNotification("Second", "Two", 10, 2);
    // Both reminders were due in 10 s, so this one move makes both due together and the banner has
    // to take them in turn.
    ClockTicks::MoveBy(11 * ClockTicks::perSecond);
    ASSERT_TRUE(StepUntil(s, [&] { return menutest::Shown(s, kBannerTitle); }));
    EXPECT_EQ(TextOf(s, kBannerTitle), "First");
    s.Seconds(NotificationBanner::showSeconds + 0.5);
    // The second title can only appear once the first has had its time, so the test steps past
    // showSeconds before waiting for it.
    ASSERT_TRUE(StepUntil(s, [&] { return TextOf(s, kBannerTitle) == "Second"; }));
    EXPECT_TRUE(menutest::Shown(s, kBannerTitle));
    const auto said = std::count_if(log.warnings.begin(), log.warnings.end(),
                                    [](const std::string& w) { return w.starts_with("notifications:"); });
    EXPECT_EQ(said, 1);
    EXPECT_EQ(NotifyManager::instance->banner->shown().size(), 2u);
}

// The drawn game with the user's folders in a folder of the test's own.
class DrawnServices : public ::testing::Test {
protected:
    // The session is a member and so is already built when this body runs; the folders are
    // redirected before SetUp() shows the menu. They are settings of the whole process, so the
    // destructor clears them.
    DrawnServices() {
        UserFolders::SetCache(dir.path() / "cache");
        UserFolders::SetDesktop(dir.path() / "desktop");
    }
    ~DrawnServices() override {
        UserFolders::SetCache(std::nullopt);
        UserFolders::SetDesktop(std::nullopt);
    }
    // These checks are here and not in the constructor because an ASSERT can't be used there.
    void SetUp() override {
        ASSERT_TRUE(s.ok()) << s.error();
        ASSERT_TRUE(menutest::ShowMenu(s));
        s.Frames(5);
    }
    static bool IsPng(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset
        // of 1. A missing file, or one shorter than four bytes, leaves the stream failed and gives
        // false.
        return in && std::string(magic + 1, 3) == "PNG";
    }

    // dir is declared before the session, so the folder outlives it when the members are
    // destroyed.
    TempDir dir;
    GameSession s{GameSessionOptions{.draw = true}};
    menutest::EventLog log;
};

TEST_F(DrawnServices, ShareWritesThePictureCopiesTheTextAndOpensTheFolder) {
    ASSERT_TRUE(menutest::Click(s, "Menu/Screens/HomeGo/Buttons/ShareButton"));
    s.Seconds(0.5);
    EXPECT_TRUE(IsPng(dir.path() / "cache" / "sharedimg.png"));
    const std::string text = Clipboard::lastText();
    EXPECT_EQ(text, "Crazy Super Fun Action Car Racing Game Ever!\n\nI am enjoying this alot, you can too..Download Now!\n"
                    "GooglePlay: " + GameConfig::current()->playStoreLink + "\nAppstore: " +
                        GameConfig::current()->appStoreLink + "\n");
    // The cast gives null unless the current opener is the recording one, whose list shows what
    // would have been opened.
    auto* links = dynamic_cast<RecordingLinkOpener*>(&LinkOpener::current());
    ASSERT_TRUE(links);
    ASSERT_FALSE(links->opened.empty());
    EXPECT_EQ(links->opened.back(), "file://" + (dir.path() / "cache").string());
    EXPECT_TRUE(log.Has("Share"));
}

TEST_F(DrawnServices, EachPressOfSSavesTheNextNumberAndGivesTheCameraBack) {
    Camera* main = Camera::main();
    ASSERT_TRUE(main);
    for (int i = 0; i < 3; ++i) menutest::PressKey(s, KeyCode::S);
    s.Frames(2);
    // Three presses must leave files numbered 1 to 3, so a number used twice would leave one
    // missing.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(IsPng(dir.path() / "desktop" / "Screenshots" / ScreenshotEditor::FileName(1280, 720, n))) << n;
    }
    // A null target means the camera draws to the screen again and no longer into the capture's
    // texture.
    EXPECT_EQ(main->targetTexture, nullptr);
    EXPECT_FALSE(ScreenshotEditor::instance->isCapturing());
}

TEST_F(DrawnServices, AScreenshotThatCannotBeWrittenIsShownAndTheCameraStillComesBack) {
    // The temporary stream creates a plain file named "desktop" and closes it at the end of the
    // statement. No Screenshots folder can be made beneath a file, so the save has to fail.
    std::ofstream(dir.path() / "desktop") << "a file where the desktop folder should be";
    Camera* main = Camera::main();
    menutest::PressKey(s, KeyCode::S);
    s.Frames(2);
    EXPECT_FALSE(ScreenshotEditor::instance->lastProblem().empty());
    EXPECT_TRUE(menutest::Shown(s, "ScreenshotNotice/Band/Message"));
    // The failed save must clean up just as a good one does: target cleared, capture ended.
    EXPECT_EQ(main->targetTexture, nullptr);
    EXPECT_FALSE(ScreenshotEditor::instance->isCapturing());
    // Half a second beyond the notice's time, so the check doesn't fall on its last frame.
    s.Seconds(ScreenshotEditor::noticeSeconds + 0.5);
    EXPECT_FALSE(menutest::Shown(s, "ScreenshotNotice/Band/Message"));
}

}  // namespace
}  // namespace qv::test
