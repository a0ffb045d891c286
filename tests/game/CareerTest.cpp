#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/UIManager.h"
#include "progression/CareerLevelsManager.h"
#include "progression/CareerManager.h"
#include "progression/LevelCard.h"
#include "progression/SeasonCard.h"
#include "progression/SeasonScriptable.h"

namespace qv {
namespace {

using namespace menutest;

CareerManager* Seasons(GameSession& s) { return s.systems().ui.Find<CareerManager>("Menu/Screens/CareerGo"); }
CareerLevelsManager* Levels(GameSession& s) {
    return s.systems().ui.Find<CareerLevelsManager>("Menu/Screens/CareerLevelsGo");
}

// What one season card shows: "L" locked, "C" completed, "U" open, "S" coming soon.
struct SeasonCase {
    const char* name;
    std::vector<int32_t> completed;
    std::vector<std::string> info;  // each card's state line, in season order
    std::string states;
    int seasonsUnlocked;
};
void PrintTo(const SeasonCase& c, std::ostream* os) { *os << c.name; }

class SeasonCards : public ::testing::TestWithParam<SeasonCase> {};

const std::string lock20 = "COMPLETE 20 LEVELS OF PREVIOUS SEASON TO UNLOCK";
const std::string lock16 = "COMPLETE 16 LEVELS OF PREVIOUS SEASON TO UNLOCK";
const std::string lock18 = "COMPLETE 18 LEVELS OF PREVIOUS SEASON TO UNLOCK";
const std::string done = "100% LEVELS COMPLETED";
const std::string soon = "UNDER DEVELOPMENT";

// The cards and the number of open seasons come from the record's counts alone, and the open
// count is stored.
TEST_P(SeasonCards, ShowTheRecordsCounts) {
    const SeasonCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [&c](SaveState& save) {
        save.careerLevelsCompleted = c.completed;
        save.careerSeasonsUnlocked = 4;  // whatever the last showing left
    }));
    UIManager::instance->ShowCareer();
    CareerManager* career = Seasons(s);
    ASSERT_TRUE(career);
    ASSERT_EQ(career->seasonCards.size(), c.info.size());
    const char* stateOf[] = {"L", "C", "U", "S"};
    std::string states;
    for (size_t i = 0; i < c.info.size(); ++i) {
        const SeasonCard& card = *career->seasonCards[i];
        EXPECT_EQ(card.infoText->text, c.info[i]) << "season " << i + 1;
        EXPECT_EQ(card.seasonText->text, "SEASON " + std::to_string(i + 1));
        for (int k = 0; k < 4; ++k) {
            if (card.seasonImage->color == card.lockColors[static_cast<size_t>(k)]) states += stateOf[k];
        }
        EXPECT_EQ(card.infoText->color, card.seasonImage->color);
        EXPECT_EQ(card.locked, states.back() == 'L' || states.back() == 'S');
    }
    EXPECT_EQ(states, c.states);
    SaveManager::instance->Load();
    EXPECT_EQ(Record().careerSeasonsUnlocked, c.seasonsUnlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Career, SeasonCards,
    ::testing::Values(
        SeasonCase{"NewRecord", {0, 0, 0, 0, 0, 0}, {"0% LEVELS COMPLETED", lock20, lock16, lock18, lock20, soon},
                   "ULLLLS", 1},
        SeasonCase{"QuarterOfTheFirst", {5, 0, 0, 0, 0, 0}, {"25% LEVELS COMPLETED", lock20, lock16, lock18, lock20, soon},
                   "ULLLLS", 1},
        SeasonCase{"FirstDoneSecondOpen", {20, 3, 0, 0, 0, 0},
                   {done, "15% LEVELS COMPLETED", lock16, lock18, lock20, soon}, "CULLLS", 2},
        SeasonCase{"PartOfASeasonOpensTheNext", {20, 16, 0, 0, 0, 0},
                   {done, "80% LEVELS COMPLETED", "0% LEVELS COMPLETED", lock18, lock20, soon}, "CUULLS", 3},
        // A count that no longer opens a season (the data raised it) locks it again, and a later
        // season whose own mark is met still opens.
        SeasonCase{"AGapInTheChain", {20, 10, 20, 0, 0, 0},
                   {done, "50% LEVELS COMPLETED", lock16, "0% LEVELS COMPLETED", lock20, soon}, "CULULS", 4},
        // Coming soon wins over a complete previous season and opens nothing.
        SeasonCase{"EverySeasonDone", {20, 20, 20, 20, 20, 0}, {done, done, done, done, done, soon}, "CCCCCS", 5}),
    [](const auto& p) { return std::string(p.param.name); });

struct LevelCase {
    const char* name;
    int completed;
    std::string states;  // per card: C completed, U open, L locked
    float offset;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelCards : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelCards, OpenTheLevelAfterTheLastCompleted) {
    const LevelCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [&c](SaveState& save) {
        save.careerSeasonSelected = 2;
        save.careerLevelsCompleted[1] = c.completed;
    }));
    UIManager::instance->ShowCareerLevels();
    CareerLevelsManager* levels = Levels(s);
    ASSERT_TRUE(levels);
    std::string states;
    for (const LevelCard* card : levels->levelCards) {
        const std::string& info = card->infoText->text;
        states += info == "COMPLETED" ? 'C' : info == "WIN THE RACE - 1st" ? 'U' : info == "LOCKED" ? 'L' : '?';
        EXPECT_EQ(card->locked, states.back() == 'L');
        EXPECT_EQ(card->levelText->text, std::to_string(card->index));
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(levels->container->anchoredPosition, glm::vec2(c.offset, 0));
}

INSTANTIATE_TEST_SUITE_P(Career, LevelCards,
                         ::testing::Values(LevelCase{"NoneDone", 0, "U" + std::string(19, 'L'), 0},
                                           LevelCase{"FiveDone", 5, "CCCCCU" + std::string(14, 'L'), -1650},
                                           LevelCase{"AllDone", 20, std::string(20, 'C'), -6600},
                                           // A damaged count past the row shows it all done.
                                           LevelCase{"PastTheRow", 99, std::string(20, 'C'), -6600}),
                         [](const auto& p) { return std::string(p.param.name); });

// A click on a locked card does nothing at all; on an open season it selects it and the season
// row scrolls to it when the list is shown again.
TEST(CareerClicks, LockedCardsAreSilentAndTheRowFollowsTheSelection) {
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.careerLevelsCompleted[0] = 20; }));
    UIManager::instance->ShowCareer();
    CareerManager* career = Seasons(s);
    EXPECT_EQ(career->container->anchoredPosition.x, 0);
    career->seasonCards[2]->OnClickSeason();  // locked
    EXPECT_EQ(ShownScreen(s), "CareerGo");
    career->seasonCards[1]->OnClickSeason();
    EXPECT_EQ(ShownScreen(s), "CareerLevelsGo");
    EXPECT_EQ(Record().careerSeasonSelected, 2);
    UIManager::instance->ShowCareer();
    EXPECT_EQ(Seasons(s)->container->anchoredPosition.x, -850);
}

}  // namespace
}  // namespace qv
