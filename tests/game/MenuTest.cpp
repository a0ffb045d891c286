#include <gtest/gtest.h>

#include <set>

#include "MenuTestSupport.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "frontend/HomeManager.h"
#include "frontend/HomeServices.h"
#include "frontend/PopupManager.h"
#include "engine/audio/AudioSource.h"
#include "progression/SeasonScriptable.h"

namespace qv {
namespace {

using namespace menutest;

std::string TextAt(GameSession& s, std::string_view path) {
    const Text* t = s.systems().ui.Find<Text>(path);
    return t ? t->text : "<missing " + std::string(path) + ">";
}

// A newcomer never sees a screen: the menu goes straight on to the tutorial race, and still
// asks for the menu's own quality.
TEST(MenuActivation, AFreshRecordGoesToTheTutorial) {
    EventLog log;
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load(kMenuScene));
    EXPECT_TRUE(log.Has("Quality UHD"));
    EXPECT_EQ(ShownScreen(s), "") << "no screen is opened on the way to the tutorial";
    ASSERT_TRUE(gametest::FramesUntilScene(s, 1));
    EXPECT_FALSE(log.Has("Home Screen"));
}

struct ReturnCase {
    const char* name;
    bool afterRace;  // false: the first showing of the run
    int showUIGo;
    const char* screen;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class MenuReturn : public ::testing::TestWithParam<ReturnCase> {};

// The menu reopens the screen the race was started from, except on the first showing after
// launch; either way the race's choices are reset and stored.
TEST_P(MenuReturn, OpensTheScreenTheRaceWasStartedFrom) {
    const ReturnCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    const auto choose = [&c](SaveState& save) {
        save.showUIGo = c.showUIGo;
        save.splitScreenPlay = true;
    };
    if (c.afterRace) {
        ASSERT_TRUE(ShowMenu(s));
        ASSERT_TRUE(ReturnToMenu(s, choose));
    } else {
        ASSERT_TRUE(ShowMenu(s, choose));
    }
    EXPECT_EQ(ShownScreen(s), c.screen);
    EXPECT_EQ(Record().showUIGo, 0);
    EXPECT_FALSE(Record().splitScreenPlay);
    SaveManager::instance->Load();  // what the store holds
    EXPECT_EQ(Record().showUIGo, 0);
    EXPECT_FALSE(Record().splitScreenPlay);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuReturn,
                         ::testing::Values(ReturnCase{"FirstShowingIgnoresCarHunt", false, 2, "HomeGo"},
                                           ReturnCase{"AfterACareerRace", true, 1, "CareerLevelsGo"},
                                           ReturnCase{"AfterACarHuntRace", true, 2, "CarHuntGo"},
                                           ReturnCase{"AfterAnyOtherRace", true, 0, "HomeGo"},
                                           ReturnCase{"AnUnknownScreen", true, 7, "HomeGo"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct ButtonCase {
    const char* name;
    const char* button;
    const char* screen;
    const char* event;  // "" when the screen logs nothing yet
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MenuButtons : public ::testing::TestWithParam<ButtonCase> {};

// Each way out of home shows exactly its one screen, which logs its screen event.
TEST_P(MenuButtons, LeadToTheirScreen) {
    const ButtonCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    EventLog log;
    ASSERT_TRUE(Click(s, c.button));
    EXPECT_EQ(ShownScreen(s), c.screen);
    if (*c.event) {
        EXPECT_TRUE(log.Has(c.event)) << c.event;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Home, MenuButtons,
    ::testing::Values(ButtonCase{"Career", "Menu/Screens/HomeGo/Buttons/CareerButton", "CareerGo", "Seasons Screen"},
                      ButtonCase{"CarHunt", "Menu/Screens/HomeGo/Buttons/CarHuntButton", "CarHuntGo", "Car Hunt Screen"},
                      ButtonCase{"Garage", "Menu/Screens/HomeGo/Buttons/GarageButton", "GarageGo", "Garage Screen"},
                      ButtonCase{"NewCar", "Menu/Screens/HomeGo/Buttons/NewCarButton", "GarageGo", "Show Car"},
                      ButtonCase{"Settings", "Menu/TopBar/SettingsButton", "SettingsGo", "Settings Screen"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The garage button opens the garage on the player's car; the new-car button on car 34, which
// the garage takes up (and clears the flag) as it opens.
TEST(HomeScreen, GarageAndNewCarStoreWhichCarTheGarageOpensOn) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/NewCarButton"));
    SaveManager::instance->Load();
    EXPECT_FALSE(Record().showExclusiveInGarage);
    EXPECT_EQ(Record().showExCarIndex, HomeManager::newCarIndex);
    EXPECT_EQ(Record().carSelected, HomeManager::newCarIndex);
    Record().showExclusiveInGarage = true;  // as if the garage had not opened yet
    SaveManager::instance->UpdateState();
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/BackButton"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/GarageButton"));
    SaveManager::instance->Load();
    EXPECT_FALSE(Record().showExclusiveInGarage);
}

// A finger held on a menu button darkens it until it lets go.
TEST(HomeScreen, AButtonShowsThatItIsPressed) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    const Image* look = s.systems().ui.Find<Image>("Menu/Screens/HomeGo/Buttons/CareerButton");
    const auto at = gametest::WidgetCentre(s, "Menu/Screens/HomeGo/Buttons/CareerButton");
    ASSERT_TRUE(look && at);
    const glm::vec4 normal = look->drawColor();
    s.input().InjectMouse(*at, true);
    s.Frames(1);
    s.systems().ui.Layout();
    EXPECT_LT(look->drawColor().r, normal.r * 0.9f);
    s.input().InjectMouse(*at + glm::vec2(0, 2000), false);  // let go elsewhere: no click
    s.Frames(1);
    s.systems().ui.Layout();
    EXPECT_EQ(look->drawColor(), normal);
    EXPECT_EQ(ShownScreen(s), "HomeGo");
}

TEST(TopBar, ShowsTheCoinsWithDigitGroups) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.coins = 1234567; }));
    EXPECT_EQ(TextAt(s, "Menu/TopBar/CoinsText"), "1,234,567");
}

TEST(NumberFormat, GroupsDigitsInThrees) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1,000"},
        {-1234, "-1,234"}, {2147483647, "2,147,483,647"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberFormat::N0(value), text) << value;
}

bool ClickSounded() { return AudioManager::instance && AudioManager::instance->buttonClick->isPlaying(); }

// Short of 20 levels in the second season the button ignores the press, without a sound.
TEST(QuickPlay, StaysLockedUntilTheSecondSeasonHasTwentyLevels) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.careerLevelsCompleted = {5, 19, 0, 0, 0, 0}; }));
    EXPECT_TRUE(Shown(s, "Menu/Screens/HomeGo/Buttons/QuickPlayButton/LockText"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/QuickPlayButton"));
    EXPECT_FALSE(ClickSounded());
    EXPECT_FALSE(s.world().hasPendingLoad());
    s.Frames(3);
    EXPECT_EQ(gametest::ActiveIndex(s), kMenuScene);
    EXPECT_EQ(Record().careerSeasonSelected, 0);
}

// Open, it starts a level 1 to 19 of season 1 or 2 at once, the scene that season lists.
TEST(QuickPlay, StartsARandomLevelOfTheFirstTwoSeasons) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.careerLevelsCompleted = {0, 20, 0, 0, 0, 0}; }));
    EXPECT_FALSE(Shown(s, "Menu/Screens/HomeGo/Buttons/QuickPlayButton/LockText"));
    std::set<std::pair<int, int>> drawn;
    for (int k = 0; k < 300; ++k) {
        HomeManager::instance->OnClickQuickPlay();
        const int season = Record().careerSeasonSelected, level = Record().careerLevelSelected;
        ASSERT_TRUE(season == 1 || season == 2) << season;
        ASSERT_TRUE(level >= 1 && level <= 19) << level;
        drawn.insert({season, level});
    }
    EXPECT_GT(drawn.size(), 30u) << "both draws vary";
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/QuickPlayButton"));
    const auto scene = SeasonScriptable::current()->LevelScene(Record().careerSeasonSelected, Record().careerLevelSelected);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(gametest::FramesUntilScene(s, *scene));
}

int adRequests = 0;
bool CountAdRequest() {
    ++adRequests;
    return true;
}

// The panel opens, asks for the advert, and a watched advert pays one of the amounts at once.
TEST(FreeCoins, AWatchedAdvertPaysOneRewardAndSaysSo) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.coins = 1000; }));
    EventLog log;
    HomeServices::showFreeCarAd = CountAdRequest;
    adRequests = 0;
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/FreeCoinsButton"));
    EXPECT_TRUE(Shown(s, "Menu/Screens/HomeGo/AdPanel"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/AdPanel/Box/WatchButton"));
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"Free Ad Screen", "Free Car Ad"}));
    HomeServices::showFreeCarAd = nullptr;
    EXPECT_EQ(Record().coins, 1000) << "nothing is paid before the advert has been watched";

    HomeManager::instance->coinsReward = {100, 250, 500};
    HomeManager::instance->OnFreeCarAdComplete();
    const int won = Record().coins - 1000;
    EXPECT_TRUE(won == 100 || won == 250 || won == 500) << won;
    EXPECT_EQ(TextAt(s, "Menu/Popups/MsgGo/Box/MsgText"), "Congratulations! You won " + std::to_string(won) + " coins!");
    EXPECT_TRUE(Shown(s, "Menu/Popups/MsgGo"));
    EXPECT_EQ(TextAt(s, "Menu/TopBar/CoinsText"), NumberFormat::N0(1000 + won));
    EXPECT_TRUE(Shown(s, "Menu/Screens/HomeGo/AdPanel")) << "the panel stays open";
    SaveManager::instance->Load();
    EXPECT_EQ(Record().coins, 1000 + won);
    ASSERT_TRUE(Click(s, "Menu/Popups/MsgGo/Box/OkButton"));
    EXPECT_FALSE(Shown(s, "Menu/Popups/MsgGo"));
}

// Without an advert service the watch button does no harm and pays nothing.
TEST(FreeCoins, NoAdvertPaysNothing) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/FreeCoinsButton"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/AdPanel/Box/WatchButton"));
    EXPECT_EQ(Record().coins, 0);
    EXPECT_FALSE(Shown(s, "Menu/Popups/MsgGo"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/AdPanel/Box/BackButton"));
    EXPECT_FALSE(Shown(s, "Menu/Screens/HomeGo/AdPanel"));
}

// The identifier and the name are made once, from two capitals and the UTC clock.
TEST(Profile, MakesTheIdentifierAndNameOnce) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    const std::string id = Record().playerID;
    ASSERT_EQ(id.size(), 15u) << id;
    EXPECT_TRUE(std::isupper(id[0]) && std::isupper(id[1])) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789", 2), std::string::npos) << id;
    EXPECT_EQ(Record().userName, "Driver_" + id.substr(0, 4));
    EXPECT_EQ(TextAt(s, "Menu/Screens/HomeGo/PlayerName"), Record().userName);
    ASSERT_TRUE(ReturnToMenu(s));
    EXPECT_EQ(Record().playerID, id);
    SaveManager::instance->Load();
    EXPECT_EQ(Record().playerID, id) << "stored";
}

TEST(Profile, NamesThePlayerAfterAStoredIdentifier) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.playerID = "QX631234567890123"; }));
    EXPECT_EQ(Record().playerID, "QX631234567890123");
    EXPECT_EQ(Record().userName, "Driver_QX63");
}

// The two-player race goes through the loader with its own title and is stored as split screen.
TEST(SplitScreen, GoesThroughTheLoaderWithItsTitle) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    EventLog log;
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/SplitScreenButton"));
    EXPECT_TRUE(Shown(s, "Menu/LevelLoader/LevelLoadingGo"));
    EXPECT_EQ(TextAt(s, "Menu/LevelLoader/LevelLoadingGo/SeasonNameText"), "CHALLENGE FRIENDS!");
    EXPECT_TRUE(Shown(s, "Menu/LevelLoader/LevelLoadingGo/CareerGo"));
    EXPECT_FALSE(Shown(s, "Menu/LevelLoader/LevelLoadingGo/CarHuntGo"));
    EXPECT_TRUE(log.Has("Race Level"));
    EXPECT_TRUE(log.Has("Split Screen"));
    SaveManager::instance->Load();
    EXPECT_TRUE(Record().splitScreenPlay);
    ASSERT_TRUE(gametest::FramesUntilScene(s, HomeManager::splitScreenScene, 200));
}

}  // namespace
}  // namespace qv
