#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"

// The back key in the menu, on every screen and over every pop-up.
namespace qv {
namespace {

using namespace menutest;

struct BackCase {
    const char* name;
    const char* openWith;    // the clicks that lead there from home, ";"-separated
    const char* screen;      // the screen showing after one back press
    const char* shownAfter;  // an object showing after the press ("" for none)
    const char* hiddenAfter; // an object hidden after the press ("" for none)
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

void OpenBy(GameSession& s, std::string_view clicks) {
    while (!clicks.empty()) {
        const size_t end = clicks.find(';');
        const std::string_view path = clicks.substr(0, end);
        ASSERT_TRUE(Click(s, path)) << path;
        clicks = end == std::string_view::npos ? std::string_view() : clicks.substr(end + 1);
    }
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, PressesTheBackButtonThatIsShowing) {
    const BackCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    OpenBy(s, c.openWith);
    PressKey(s, KeyCode::Escape);
    EXPECT_EQ(ShownScreen(s), c.screen);
    if (*c.shownAfter) {
        EXPECT_TRUE(Shown(s, c.shownAfter)) << c.shownAfter;
    }
    if (*c.hiddenAfter) {
        EXPECT_FALSE(Shown(s, c.hiddenAfter)) << c.hiddenAfter;
    }
    EXPECT_EQ(gametest::ActiveIndex(s), kMenuScene);
    EXPECT_FALSE(s.input().quitRequested());
}

constexpr const char* kQuit = "Menu/Popups/QuitGo";
constexpr const char* kAdPanel = "Menu/Screens/HomeGo/AdPanel";
constexpr const char* kThanks = "Menu/Screens/HomeGo/ThanksPanel";
constexpr const char* kCareer = "Menu/Screens/HomeGo/Buttons/CareerButton";

INSTANTIATE_TEST_SUITE_P(
    Menu, BackKey,
    ::testing::Values(
        BackCase{"HomeAsksToQuit", "", "HomeGo", kQuit, ""},
        BackCase{"CareerGoesHome", kCareer, "HomeGo", "", kQuit},
        BackCase{"GarageGoesHome", "Menu/Screens/HomeGo/Buttons/GarageButton", "HomeGo", "", kQuit},
        BackCase{"SettingsGoesHome", "Menu/TopBar/SettingsButton", "HomeGo", "", kQuit},
        BackCase{"CarHuntGoesHome", "Menu/Screens/HomeGo/Buttons/CarHuntButton", "HomeGo", "", kQuit},
        BackCase{"FreeCoinsPanelClosesFirst", "Menu/Screens/HomeGo/Buttons/FreeCoinsButton", "HomeGo", "", kAdPanel},
        BackCase{"ThanksPanelClosesFirst", "Menu/Screens/HomeGo/Buttons/ThanksButton", "HomeGo", "", kThanks}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The level list is reached from a season card, which comes later; the switcher shows it here.
TEST(BackKeyOnLevels, GoesToTheSeasonListOnly) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    UIManager::instance->ShowCareerLevels();
    PressKey(s, KeyCode::Escape);
    EXPECT_EQ(ShownScreen(s), "CareerGo");
}

// A second press within the guard time is ignored; one after it goes on.
TEST(BackKeyOnLevels, TwoQuickPressesActOnce) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    UIManager::instance->ShowCareerLevels();
    PressKey(s, KeyCode::Escape);
    PressKey(s, KeyCode::Escape);
    EXPECT_EQ(ShownScreen(s), "CareerGo");
    s.Seconds(0.25);
    PressKey(s, KeyCode::Escape);
    EXPECT_EQ(ShownScreen(s), "HomeGo");
}

// A pop-up's close button is listed before the screens': the message closes, home stays.
TEST(BackKeyOverPopups, ClosesTheMessageOnly) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    PopupManager::instance->ShowMsgPopup("Hello");
    PressKey(s, KeyCode::Escape);
    EXPECT_FALSE(Shown(s, "Menu/Popups/MsgGo"));
    EXPECT_FALSE(Shown(s, "Menu/Popups/QuitGo"));
    EXPECT_EQ(ShownScreen(s), "HomeGo");
}

// On home the key asks; No (or the key again) closes the question; Yes stores and quits.
TEST(QuitQuestion, NoClosesItAndYesStoresAndQuits) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    PressKey(s, KeyCode::Escape);
    ASSERT_TRUE(Shown(s, kQuit));
    ASSERT_TRUE(Click(s, "Menu/Popups/QuitGo/Box/NoButton"));
    EXPECT_FALSE(Shown(s, kQuit));
    s.Seconds(0.25);
    PressKey(s, KeyCode::Escape);
    ASSERT_TRUE(Shown(s, kQuit));
    s.Seconds(0.25);
    PressKey(s, KeyCode::Escape);
    EXPECT_FALSE(Shown(s, kQuit)) << "the key answers No";
    EXPECT_FALSE(s.input().quitRequested());

    s.Seconds(0.25);
    PressKey(s, KeyCode::Escape);
    Record().coins = 77;  // a change not yet stored by anything else
    ASSERT_TRUE(Click(s, "Menu/Popups/QuitGo/Box/YesButton"));
    EXPECT_TRUE(s.input().quitRequested());
    SaveManager::instance->Load();
    EXPECT_EQ(Record().coins, 77);
}

}  // namespace
}  // namespace qv
