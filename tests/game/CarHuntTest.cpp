#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/platform/ClockTicks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/UIManager.h"
#include "progression/CarHuntManager.h"
#include "progression/CarHuntScriptable.h"
#include "progression/LevelSequenceManager.h"
#include "progression/TaskCard.h"

namespace qv {
namespace {

using namespace menutest;

constexpr int64_t hour = 3600, day = 86400;

struct DayCase {
    const char* name;
    int64_t secondsSinceStart;  // negative: the clock is before the start
    const char* timer;
    int dayIndex;
    int storedDay;
    bool expired;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class HuntDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(HuntDays, FollowTheClockFromTheStart) {
    const DayCase& c = GetParam();
    const int64_t start = 638'000'000'000'000'000;
    const HuntDay d = CarHuntManager::DayAt(start, start + c.secondsSinceStart * ClockTicks::perSecond);
    EXPECT_EQ(d.timerText, c.timer);
    EXPECT_EQ(d.dayIndex, c.dayIndex);
    EXPECT_EQ(d.storedDay, c.storedDay);
    EXPECT_EQ(d.expired, c.expired);
}

INSTANTIATE_TEST_SUITE_P(
    CarHunt, HuntDays,
    ::testing::Values(DayCase{"AtTheStart", 0, "7d : 0h : 0m", 0, 0, false},
                      DayCase{"AMinuteIn", 60, "6d : 23h : 59m", 0, 1, false},
                      DayCase{"AnHourIn", hour, "6d : 23h : 0m", 0, 1, false},
                      DayCase{"MidFirstDay", 12 * hour + 30, "6d : 11h : 59m", 0, 1, false},
                      DayCase{"LastSecondOfDayOne", day, "6d : 0h : 0m", 0, 1, false},
                      DayCase{"FirstSecondOfDayTwo", day + 1, "5d : 23h : 59m", 1, 2, false},
                      DayCase{"MidDayFour", 3 * day + 5 * hour, "3d : 19h : 0m", 3, 4, false},
                      DayCase{"SixDaysAndASecond", 6 * day + 1, "0d : 23h : 59m", 6, 7, false},
                      DayCase{"SevenDaysExactly", 7 * day, "0d : 0h : 0m", 6, 7, false},
                      DayCase{"PastSevenDays", 7 * day + 1, "-", 0, 0, true},
                      DayCase{"ClockBackAnHour", -hour, "7d : 1h : 0m", 0, 0, false},
                      DayCase{"ClockBackJustUnderADay", -day + 1, "7d : 23h : 59m", 0, 0, false},
                      // More than a day back is the very start, never a day before the first.
                      DayCase{"ClockBackADay", -day, "7d : 0h : 0m", 0, 0, false},
                      DayCase{"ClockBackAYear", -365 * day, "7d : 0h : 0m", 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

CarHuntManager* Hunt(GameSession& s) { return s.systems().ui.Find<CarHuntManager>("Menu/Screens/CarHuntGo"); }

// The record of a hunt started `seconds` ago; `setUp` then sets its counters.
void StartedAgo(SaveState& save, int64_t seconds) {
    save.carHuntStarted = true;
    save.carHuntStartTime = ClockTicks::LocalNow() - seconds * ClockTicks::perSecond;
}

// Opens the car-hunt screen again, as coming back to it does.
CarHuntManager* ShowHunt(GameSession& s) {
    UIManager::instance->ShowHome();
    UIManager::instance->ShowCarHunt();
    return Hunt(s);
}

const CarHuntTasks& Day(int index) { return CarHuntScriptable::current()->carHuntTasks[static_cast<size_t>(index)]; }

TEST(CarHuntScreen, ANewRecordShowsTheFirstDayWithNoProgress) {
    EventLog log;
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s));
    CarHuntManager* hunt = ShowHunt(s);
    ASSERT_TRUE(hunt);
    EXPECT_EQ(hunt->dayEndTimerText->text, "-");
    EXPECT_EQ(hunt->dayText->text, "1");
    ASSERT_EQ(hunt->taskCards.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const TaskCard& row = *hunt->taskCards[i];
        const std::string target = std::to_string(Day(0).taskCounts[i]);
        EXPECT_EQ(row.taskNumText->text, std::to_string(i + 1));
        EXPECT_EQ(row.taskText->text, i < 5 ? "Perform " + target + " Boosts" : "Perform " + target + " Mega Boosts");
        EXPECT_EQ(row.taskProgressText->text, "0 / " + target);
        EXPECT_EQ(row.taskProgressFillImg->fillAmount, 0);
    }
    EXPECT_EQ(Record().carHunt_currentTaskDay, 0);
    EXPECT_TRUE(log.Has("Car Hunt Screen"));
}

// Both counters at the day's last targets complete it; one short does not.
TEST(CarHuntScreen, ADayIsDoneWhenBothLastTargetsAreMet) {
    for (const int shortBy : {0, 1}) {
        GameSession s;
        ASSERT_TRUE(s.ok()) << s.error();
        ASSERT_TRUE(ShowMenu(s, [shortBy](SaveState& save) {
            StartedAgo(save, hour);
            save.carHunt_currentTaskDay = 1;
            save.carHunt_taskReset = true;
            save.carHunt_boosts = Day(0).taskCounts[4] - shortBy;
            save.carHunt_megaboosts = Day(0).taskCounts[9];
        }));
        CarHuntManager* hunt = ShowHunt(s);
        EXPECT_EQ(Record().carHunt_taskDayCompleted, shortBy == 0 ? 1 : 0) << "short by " << shortBy;
        EXPECT_EQ(hunt->taskCards[9]->taskProgressFillImg->fillAmount, 1);
        EXPECT_EQ(hunt->dayEndTimerText->text, "6d : 23h : 0m");
    }
}

// The day before's counters never count toward a new day: its first look clears them, even when
// they would meet its targets. Races run after that look are kept by every later look.
TEST(CarHuntScreen, ANewDayStartsFromZeroAndKeepsItsRaces) {
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) {
        StartedAgo(save, day + hour);
        save.carHunt_currentTaskDay = 1;
        save.carHunt_taskDayCompleted = 1;
        save.carHunt_megaboosts = Day(1).taskCounts[4];
        save.carHunt_rampjumps = Day(1).taskCounts[9];
    }));
    CarHuntManager* hunt = ShowHunt(s);
    EXPECT_EQ(hunt->dayText->text, "2");
    EXPECT_EQ(Record().carHunt_taskDayCompleted, 1) << "day 2 done by day 1's races";
    EXPECT_EQ(hunt->taskCards[0]->taskProgressText->text, "0 / " + std::to_string(Day(1).taskCounts[0]));
    EXPECT_EQ(hunt->taskCards[9]->taskProgressFillImg->fillAmount, 0);
    EXPECT_EQ(Record().carHunt_megaboosts, 0);
    EXPECT_EQ(Record().carHunt_rampjumps, 0);
    EXPECT_EQ(Record().carHunt_currentTaskDay, 2);
    EXPECT_TRUE(Record().carHunt_taskReset);
    for (int look = 1; look <= 2; ++look) {
        Record().carHunt_rampjumps += 1;  // a race since the last look
        ShowHunt(s);
        EXPECT_EQ(Record().carHunt_rampjumps, look) << "look " << look;
        EXPECT_EQ(hunt->taskCards[5]->taskProgressText->text,
                  std::to_string(look) + " / " + std::to_string(Day(1).taskCounts[5]));
    }
    Record().carHunt_megaboosts = Day(1).taskCounts[4];
    Record().carHunt_rampjumps = Day(1).taskCounts[9];
    ShowHunt(s);
    EXPECT_EQ(Record().carHunt_taskDayCompleted, 2);
    EXPECT_EQ(Record().carHunt_rampjumps, Day(1).taskCounts[9]) << "a day done keeps its counters";
    EXPECT_TRUE(Record().carHuntStarted);
}

struct LostCase {
    const char* name;
    int lastLook;  // the day of the last look before this one, on day 3
    int daysDone;
    bool cleared;
};

// A day that ended unfinished loses the hunt: it starts afresh, with nothing running. Day 2
// here, played (with day 1 done or not) or never looked at; the first look of day 3 sees it.
TEST(CarHuntScreen, ALostDayRestartsTheHunt) {
    for (const LostCase& c : {LostCase{"DayTwoPlayed", 2, 1, true}, LostCase{"NoDayDone", 2, 0, true},
                              LostCase{"DayTwoNeverSeen", 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        GameSession s;
        ASSERT_TRUE(s.ok()) << s.error();
        ASSERT_TRUE(ShowMenu(s, [&c](SaveState& save) {
            StartedAgo(save, 2 * day + hour);
            save.carHunt_currentTaskDay = c.lastLook;
            save.carHunt_taskDayCompleted = c.daysDone;
            save.carHunt_taskReset = c.cleared;
            save.carHunt_boosts = 4;
            save.carHuntRaceCount = 6;
        }));
        CarHuntManager* hunt = ShowHunt(s);
        EXPECT_FALSE(Record().carHuntStarted);
        EXPECT_EQ(Record().carHunt_boosts, 0);
        EXPECT_EQ(Record().carHuntRaceCount, 0);
        EXPECT_EQ(Record().carHunt_currentTaskDay, 0);
        EXPECT_EQ(Record().carHunt_taskDayCompleted, 0);
        EXPECT_EQ(hunt->dayEndTimerText->text, "-");
        EXPECT_EQ(hunt->dayText->text, "1");
    }
}

struct RewardCase {
    const char* name;
    bool allWon;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
class HuntReward : public ::testing::TestWithParam<RewardCase> {};

// Day 7 done wins the first car not yet owned (or, with every car owned, selects the last),
// shows the pop-up once and starts the hunt afresh; its button leads to the garage.
TEST_P(HuntReward, TheSeventhDayWinsACar) {
    const RewardCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [&c](SaveState& save) {
        StartedAgo(save, 6 * day + hour);
        save.carHunt_currentTaskDay = 7;
        save.carHunt_taskDayCompleted = 6;
        save.carHunt_taskReset = true;
        save.carHunt_finishfirst = Day(6).taskCounts[4];
        save.carHunt_finishfirstwithoutwreck = Day(6).taskCounts[9];
        save.carUnlocked.assign(save.carUnlocked.size(), c.allWon);
        save.carUnlocked[0] = true;
        if (!c.allWon) save.carUnlocked[1] = true;
    }));
    const size_t cars = Record().carUnlocked.size();
    ASSERT_GT(cars, 3u);
    CarHuntManager* hunt = ShowHunt(s);
    const int expected = c.allWon ? static_cast<int>(cars) - 1 : 2;
    EXPECT_EQ(Record().carSelected, expected);
    EXPECT_TRUE(Record().carUnlocked[static_cast<size_t>(expected)]);
    if (!c.allWon) {
        EXPECT_FALSE(Record().carUnlocked[3]) << "one car only";
    }
    EXPECT_TRUE(hunt->carRewardPopup->activeSelf());
    EXPECT_FALSE(Record().carHuntStarted);
    EXPECT_FALSE(Record().carHunt_carRewarded);
    EXPECT_EQ(Record().carHunt_finishfirst, 0);
    ASSERT_TRUE(Click(s, "Menu/Screens/CarHuntGo/CarRewardPopup/Box/ShowCarButton"));
    EXPECT_EQ(ShownScreen(s), "GarageGo");
    ShowHunt(s);
    EXPECT_FALSE(hunt->carRewardPopup->activeSelf()) << "the pop-up is shown once";
    EXPECT_EQ(Record().carSelected, expected);
}

INSTANTIATE_TEST_SUITE_P(CarHunt, HuntReward,
                         ::testing::Values(RewardCase{"FirstLockedCar", false}, RewardCase{"EveryCarOwned", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A clock set back more than a day shows the first day and loses nothing; one warning says so.
TEST(CarHuntScreen, AClockSetFarBackKeepsTheHunt) {
    EventLog log;
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) {
        StartedAgo(save, 3 * day);
        save.carHunt_currentTaskDay = 4;
        save.carHunt_taskDayCompleted = 3;
        save.carHunt_taskReset = true;
        // Enough for the first day's targets, which must not count as that day done.
        save.carHunt_boosts = Day(0).taskCounts[4];
        save.carHunt_megaboosts = Day(0).taskCounts[9];
        save.carUnlocked[2] = true;
    }));
    ClockTicks::MoveBy(-5 * day * ClockTicks::perSecond);
    CarHuntManager* hunt = ShowHunt(s);
    ShowHunt(s);
    ClockTicks::SetOffset(0);
    EXPECT_EQ(hunt->dayText->text, "1");
    EXPECT_EQ(hunt->dayEndTimerText->text, "7d : 0h : 0m");
    EXPECT_TRUE(Record().carHuntStarted);
    EXPECT_EQ(Record().carHunt_taskDayCompleted, 3);
    EXPECT_EQ(Record().carHunt_boosts, Day(0).taskCounts[4]);
    EXPECT_TRUE(Record().carUnlocked[2]);
    EXPECT_GE(Record().carHunt_currentTaskDay, 0);
    int warnings = 0;
    for (const std::string& w : log.warnings) warnings += w.find("car hunt") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Play starts the hunt at the clock's now and loads one of the first eight races of the
// sequence through the loader, to come back to this screen.
TEST(CarHuntScreen, PlayStartsTheHuntAndARace) {
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s));
    ShowHunt(s);
    const int64_t before = ClockTicks::LocalNow();
    ASSERT_TRUE(Click(s, "Menu/Screens/CarHuntGo/Body/Info/PlayButton"));
    EXPECT_TRUE(Record().carHuntStarted);
    EXPECT_GE(Record().carHuntStartTime, before);
    EXPECT_TRUE(Record().carHuntPlay);
    EXPECT_EQ(Record().showUIGo, UIManager::carHuntScreen);
    const std::vector<SceneField> scenes = LevelSequenceManager::Scenes();
    s.Seconds(2.5);
    const int scene = gametest::ActiveIndex(s);
    bool early = false;
    for (size_t i = 0; i < 8 && i < scenes.size(); ++i) early = early || scenes[i].m_SceneIndex == scene;
    EXPECT_TRUE(early) << "scene " << scene;
}

TEST(CarHuntScreen, TrackChoiceGrowsWithTheOpenSeasons) {
    EXPECT_EQ(CarHuntManager::TrackChoice(1, 24), 8);
    EXPECT_EQ(CarHuntManager::TrackChoice(5, 24), 24);
    EXPECT_EQ(CarHuntManager::TrackChoice(6, 24), 24);
    EXPECT_EQ(CarHuntManager::TrackChoice(-3, 24), 0);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// One car-hunt race from the hunt screen, the car driving itself, back to the hunt screen.
bool PlayOneRace(GameSession& s) {
    if (!Click(s, "Menu/Screens/CarHuntGo/Body/Info/PlayButton")) return false;
    s.Seconds(2.5);
    if (!s.RunToEnd(600)) return false;
    if (!Click(s, "FinishScreen/NextButton")) return false;
    s.Frames(3);
    return ShownScreen(s) == "CarHuntGo";
}

// The whole hunt can be won by playing it: each day starts from nothing at its first look, and
// car-hunt races of that day meet both of its last targets, mega boosts included; the seventh day
// wins the first car not yet owned. Nobody is in the hunt for the player: a day not done in a
// dozen races fails the test, and so does a day done before its own first race.
TEST(CarHuntPlay, AWholeHuntCanBeWonByPlaying) {
    constexpr int maxRacesADay = 12;
    GameSession s({.seed = 5, .autoplay = true});
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s));
    ASSERT_FALSE(Record().carUnlocked[1]);
    ShowHunt(s);
    int races = 0;
    for (int dayIndex = 0; dayIndex < CarHuntManager::lastDay; ++dayIndex) {
        if (dayIndex > 0) {
            // Early on the next day.
            const int64_t sinceStart = (ClockTicks::LocalNow() - Record().carHuntStartTime) / ClockTicks::perSecond;
            ClockTicks::MoveBy((dayIndex * day + hour - sinceStart) * ClockTicks::perSecond);
            CarHuntManager* hunt = ShowHunt(s);
            ASSERT_EQ(hunt->dayText->text, std::to_string(dayIndex + 1)) << "races " << races;
            ASSERT_TRUE(Record().carHuntStarted) << "day " << dayIndex + 1;
            ASSERT_EQ(Record().carHunt_taskDayCompleted, dayIndex) << "day " << dayIndex + 1 << " done before a race";
            for (const TaskCard* row : hunt->taskCards) {
                EXPECT_EQ(row->taskProgressText->text.rfind("0 / ", 0), 0u) << "day " << dayIndex + 1;
            }
        }
        int today = 0;
        // The seventh day's win starts the hunt afresh, so the won car says that day is done.
        while (Record().carHunt_taskDayCompleted < dayIndex + 1 && !Record().carUnlocked[1]) {
            ASSERT_LT(today++, maxRacesADay) << "day " << dayIndex + 1 << " is not done after " << maxRacesADay
                                             << " races";
            ASSERT_TRUE(PlayOneRace(s)) << "day " << dayIndex + 1;
            ++races;
        }
        ASSERT_GT(today, 0) << "day " << dayIndex + 1;
    }
    ClockTicks::SetOffset(0);
    ASSERT_TRUE(Record().carUnlocked[1]) << "after " << races << " races";
    EXPECT_EQ(Record().carSelected, 1);
    EXPECT_TRUE(Hunt(s)->carRewardPopup->activeSelf());
    EXPECT_FALSE(Record().carHuntStarted);
}

}  // namespace
}  // namespace qv
