/*
 * Takes the results screen through career, car-hunt and split-screen finishes and checks the panel
 * shown, the texts, the rewards and what reaches the preference store. The fixture builds the
 * screen under an inactive root; Show puts the place on the race manager and then activates that
 * root, which makes the screen read the race and the record, so a case has to set its inputs
 * before calling Show. Results are compared both in the live record and through Stored(), which
 * decodes the saved copy, while analytics arrive in the fixture's events list. FinishScreenInRace
 * instead lets a live race manager bring the screen up through OnFinish.
 */
#include "RaceSceneFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/results/FinishScreen.h"

namespace qv::test {
namespace {

// Differs from 0, the index of the menu, so that a return to the menu shows as a change of build
// index from 5 to 0.
constexpr int raceScene = 5;
// A balance above zero tells adding from overwriting: a win must leave 100 + 2000 = 2100 coins,
// not 2000.
constexpr int startCoins = 100;
constexpr int startQuickplay = 3;
const glm::vec4 lostColor{0.6f, 0, 0, 1};
const glm::vec4 podiumColor{0, 0.6f, 0, 1};
const glm::vec4 adWaiting{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 adPaid{1, 0.8f, 0, 1};

// A race scene at its finish: the results object with its three panels, still hidden as the
// race manager leaves it until the player crosses the line, and a menu scene to return to.
// The race ran with 4 boosts (1 mega), 2 knock-downs, 3 ramp jumps and no wreck.
class FinishScreenTest : public RaceSceneFixture {
   public:
    FinishScreen* screen = nullptr;
    int adRequests = 0;
    // The advert hook's lambda captures nothing and finds the running test through this pointer.
    // GoogleTest makes a new fixture object for each test, so SetUp has to renew it.
    static inline FinishScreenTest* current = nullptr;

    void SetUp() override {
        // The base opens the preference store and installs the log sink, and both have to be in
        // place before a scene is built and starts saving or logging.
        RaceSceneFixture::SetUp();
        current = this;
        // The menu is registered here but not loaded, so that OnClickNext has a scene to go to.
        h.world().RegisterScene(0, "Menu", [](Scene&) { Node("Home"); });
        Build([this] { MakeScreen(); }, raceScene);
        // The record is reached through SaveManager::instance, which is set while the scene loads,
        // so these values can't be written before Build.
        record().coins = startCoins;
        record().quickplayLevel = startQuickplay;
        // The five counts 4, 1, 2, 3 and 0 all differ, so a count written to the wrong label can't
        // pass unnoticed.
        race->boostCount = 4;
        race->megaBoostCount = 1;
        race->knockdownCount = 2;
        race->rampJumpCount = 3;
        race->wreckCount = 0;
    }

    // The finish sequence activates the results objects.
    void Show(int place) {
        // The place has to be set before the activation below, because that is when the screen
        // works out its caption and reward.
        race->playerPlace = place;
        screen->gameObject->SetActive(true);
    }

    // The advert network stand-in: it counts requests.
    void ConnectAdverts() {
        // The hook is static and outlives the test; the base TearDown sets it back to null, so a
        // test that doesn't call ConnectAdverts runs without a network.
        RewardedAdHook::showRewardAd = [] { ++current->adRequests; };
    }

    // The order is boosts, mega boosts, knock-downs, ramp jumps, wrecks, and the expected lists in
    // the tests rely on it. CarHuntCounters keeps the same order.
    std::vector<std::string> CareerCounters() const {
        return {screen->career_boostText->text, screen->career_megaBoostText->text, screen->career_knockdownText->text,
                screen->career_rampjumpText->text, screen->career_wreckText->text};
    }
    std::vector<std::string> CarHuntCounters() const {
        return {screen->carHunt_boostText->text, screen->carHunt_megaBoostText->text,
                screen->carHunt_knockdownText->text, screen->carHunt_rampjumpText->text,
                screen->carHunt_wreckText->text};
    }
    // Which of the three panels show: career, car hunt, split screen.
    std::vector<bool> Panels() const {
        // Reads each panel's own switch rather than its state in the hierarchy, so a panel can't
        // pass as hidden merely because the root is off.
        return {screen->careerGo->activeSelf(), screen->carHuntGo->activeSelf(), screen->splitScreenGo->activeSelf()};
    }

   private:
    // The default text "-" matches no expected result, so a label the screen never wrote is told
    // apart from one it set to "0".
    static Text* Label(const std::string& name, Transform* parent, const std::string& text = "-") {
        auto* t = Node(name, parent)->AddComponent<Text>();
        t->text = text;
        return t;
    }

    void MakeScreen() {
        // The root starts inactive so that the screen doesn't come up while the fields wired below
        // are still unset.
        GameObject* root = Node("Results", nullptr, false);
        race->finishGos = {root};
        screen = root->AddComponent<FinishScreen>();
        FinishScreen& s = *screen;
        s.finishText = Label("Caption", root->transform);
        s.careerGo = Node("Career", root->transform);
        s.carHuntGo = Node("CarHunt", root->transform);
        s.splitScreenGo = Node("SplitScreen", root->transform);
        s.gradientResult = Node("Gradient", root->transform)->AddComponent<Image>();
        // The order matters: index 0 is the colour below the podium and index 1 the podium colour,
        // which the career test checks by place.
        s.gradientColors = {lostColor, podiumColor};
        MakeCareerPanel(s);
        MakeCarHuntPanel(s);
        s.ss_placeText1 = Label("Player1", s.splitScreenGo->transform, "P1");
        s.ss_placeText2 = Label("Player2", s.splitScreenGo->transform, "P2");
    }

    static void MakeCareerPanel(FinishScreen& s) {
        Transform* panel = s.careerGo->transform;
        s.placeText = Label("Place", panel);
        s.coinsRewardText = Label("Reward", panel);
        s.totalCoinsText = Label("Total", panel);
        // The offer starts active, so finding it off after a career finish shows that the screen
        // itself hid it.
        s.adGo = Node("AdOffer", panel);
        s.posRewardAdText = Label("AdReward", s.adGo->transform);
        s.posReward5xAdText = Label("AdReward5x", s.adGo->transform);
        s.rewardAdImg = Node("AdMarker", s.adGo->transform)->AddComponent<Image>();
        // Index 0 shows before the advert has paid and index 1 after it.
        s.rewardAdImgColors = {adWaiting, adPaid};
        s.career_boostText = Label("Boosts", panel);
        s.career_megaBoostText = Label("MegaBoosts", panel);
        s.career_knockdownText = Label("Knockdowns", panel);
        s.career_rampjumpText = Label("RampJumps", panel);
        s.career_wreckText = Label("Wrecks", panel);
    }

    static void MakeCarHuntPanel(FinishScreen& s) {
        Transform* panel = s.carHuntGo->transform;
        s.carHunt_placeText = Label("Place", panel);
        s.carHunt_boostText = Label("Boosts", panel);
        s.carHunt_megaBoostText = Label("MegaBoosts", panel);
        s.carHunt_knockdownText = Label("Knockdowns", panel);
        s.carHunt_rampjumpText = Label("RampJumps", panel);
        s.carHunt_wreckText = Label("Wrecks", panel);
    }
};

using Events = std::vector<std::string>;
using Texts = std::vector<std::string>;

// One finishing place with what the screen should make of it. rewardText is also the expected
// total, since no advert has multiplied it yet, and reward5xText is five times the reward: 1,500
// gives 7,500.
struct CareerPlace {
    int place;
    const char* caption;
    int reward;
    const char* rewardText;
    const char* reward5xText;
    const char* event;
    // True for places 1 to 3; it decides both the gradient colour and whether the quick-play level
    // goes up by one.
    bool podium;
};

// GoogleTest finds this by argument-dependent lookup and prints the place in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const CareerPlace& c, std::ostream* os) { *os << "place " << c.place; }

class FinishScreenCareer : public FinishScreenTest, public ::testing::WithParamInterface<CareerPlace> {};

// For place 2 the reward is 1500, so the coins go from 100 to 1600 and the quick-play level from 3
// to 4. For place 4 the reward is 500, the coins reach 600 and the level stays at 3.
TEST_P(FinishScreenCareer, PaysTheRewardOfThePlaceCreditsItAndStoresTheProgress) {
    const CareerPlace c = GetParam();
    Show(c.place);
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(screen->placeText->text, c.caption);
    EXPECT_EQ(screen->posReward, c.reward);
    EXPECT_EQ(screen->coinsRewardText->text, c.rewardText);
    EXPECT_EQ(screen->posRewardAdText->text, c.rewardText);
    EXPECT_EQ(screen->posReward5xAdText->text, c.reward5xText);
    EXPECT_EQ(screen->totalCoinsText->text, c.rewardText);
    EXPECT_EQ(screen->gradientResult->color, c.podium ? podiumColor : lostColor);
    EXPECT_EQ(screen->rewardAdImg->color, adWaiting);
    EXPECT_FALSE(screen->adGo->activeSelf());
    EXPECT_EQ(CareerCounters(), (Texts{"4", "1", "2", "3", "0"}));
    // Compares the whole list, so the place event must come before "Race Finish" and nothing else
    // may be logged.
    EXPECT_EQ(events, (Events{c.event, "Race Finish"}));
    // Stops the test here if nothing was saved, because the lines below dereference the optional.
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->quickplayLevel, startQuickplay + (c.podium ? 1 : 0));
    EXPECT_EQ(Stored()->coins, startCoins + c.reward);
    EXPECT_EQ(record().coins, startCoins + c.reward);
}

// Places 4, 5 and 11 share the lowest reward. Place 11 also guards the caption: going by the last
// digit alone would give "11st".
INSTANTIATE_TEST_SUITE_P(Places, FinishScreenCareer,
                         ::testing::Values(CareerPlace{1, "1st", 2000, "2,000", "10,000", "Race Level First", true},
                                           CareerPlace{2, "2nd", 1500, "1,500", "7,500", "Race Level Second", true},
                                           CareerPlace{3, "3rd", 1000, "1,000", "5,000", "Race Level Third", true},
                                           CareerPlace{4, "4th", 500, "500", "2,500", "Race Level Lost", false},
                                           CareerPlace{5, "5th", 500, "500", "2,500", "Race Level Lost", false},
                                           CareerPlace{11, "11th", 500, "500", "2,500", "Race Level Lost", false}),
                         [](const auto& tp) { return "Place" + std::to_string(tp.param.place); });

// The payout tops up what the finish already credited: the store holds 2100 after the win and
// 10100 after the advert, so 8000 is added and not another 10000.
TEST_F(FinishScreenTest, TheAdvertMakesTheTotalFiveFoldAndPaysOnce) {
    ConnectAdverts();
    Show(1);
    // Drops the events of the finish so that the lists below hold just what the advert button
    // logs.
    events.clear();
    screen->OnClickWatchAdForCoinsMultiplier();
    EXPECT_EQ(adRequests, 1);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(events, (Events{"Coins Multiplier Ad"}));
    screen->OnAdComplete();
    EXPECT_TRUE(screen->isAdRewarded);
    EXPECT_EQ(screen->totalCoinsText->text, "10,000");
    EXPECT_EQ(screen->rewardAdImg->color, adPaid);
    EXPECT_EQ(Stored()->coins, startCoins + 10000);

    // Silences the first click; otherwise isPlaying() would still be true and could not show that
    // the second press made no sound.
    click->Stop();
    screen->OnClickWatchAdForCoinsMultiplier();
    screen->OnAdComplete();
    EXPECT_EQ(adRequests, 1);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_EQ(events, (Events{"Coins Multiplier Ad"}));
    EXPECT_EQ(screen->totalCoins, 10000);
    EXPECT_EQ(Stored()->coins, startCoins + 10000);
}

// Until the adverts are built no advert is ever ready: the request shows nothing.
TEST_F(FinishScreenTest, WithoutAnAdvertTheRequestClicksAndLogsButThePanelStaysAsItWas) {
    Show(2);
    screen->OnClickWatchAdForCoinsMultiplier();
    EXPECT_TRUE(click->isPlaying());
    // The place event and "Race Finish" were logged by Show, so the advert event is looked for at
    // the end of the list.
    EXPECT_EQ(events.back(), "Coins Multiplier Ad");
    EXPECT_FALSE(screen->isAdRewarded);
    EXPECT_EQ(screen->totalCoinsText->text, "1,500");
    EXPECT_EQ(Stored()->coins, startCoins + 1500);
}

// One car-hunt finish. The last three fields are the task counters expected afterwards; they start
// from zero, so each is 1 if this race counts and 0 if not.
struct CarHuntRace {
    int place;
    int wrecks;
    int first;
    int topThree;
    int firstWithoutWreck;
};

void PrintTo(const CarHuntRace& c, std::ostream* os) { *os << "place " << c.place << ", " << c.wrecks << " wrecks"; }

class FinishScreenCarHunt : public FinishScreenTest, public ::testing::WithParamInterface<CarHuntRace> {};

// A finish without a wreck counts toward the wreck-free task in any place, fifth as well as
// first; one wreck keeps it from counting even in a win.
TEST_P(FinishScreenCarHunt, AddsTheRaceToTheTaskCountersAndStoresThem) {
    const CarHuntRace c = GetParam();
    SaveState& s = record();
    s.carHuntPlay = true;
    s.splitScreenPlay = c.place == 2;  // car hunt wins when both flags are set
    // Starting values above zero show that the race is added: 6 + 1 = 7 races, 10 + 4 = 14 boosts,
    // 1 + 1 = 2 mega boosts. Knock-downs and ramp jumps start at zero and end at the race's own 2
    // and 3.
    s.carHuntRaceCount = 6;
    s.carHunt_boosts = 10;
    s.carHunt_megaboosts = 1;
    // Replaces the zero from SetUp, and has to do so before Show reads it.
    race->wreckCount = c.wrecks;
    Show(c.place);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(screen->carHunt_placeText->text, FinishScreen::PlaceCaption(c.place));
    EXPECT_EQ(CarHuntCounters(), (Texts{"4", "1", "2", "3", std::to_string(c.wrecks)}));
    EXPECT_EQ(screen->posReward, 0);
    // Car hunt logs no place event, and it pays no reward either, which is why coins and
    // quick-play level are expected unchanged below.
    EXPECT_EQ(events, (Events{"Race Finish"}));
    ASSERT_TRUE(Stored());
    const SaveState stored = *Stored();
    EXPECT_EQ(stored.carHuntRaceCount, 7);
    EXPECT_EQ(stored.carHunt_boosts, 14);
    EXPECT_EQ(stored.carHunt_megaboosts, 2);
    EXPECT_EQ(stored.carHunt_knockdowns, 2);
    EXPECT_EQ(stored.carHunt_rampjumps, 3);
    EXPECT_EQ(stored.carHunt_finishfirst, c.first);
    EXPECT_EQ(stored.carHunt_finishintopthree, c.topThree);
    EXPECT_EQ(stored.carHunt_finishfirstwithoutwreck, c.firstWithoutWreck);
    EXPECT_EQ(stored.coins, startCoins);
    EXPECT_EQ(stored.quickplayLevel, startQuickplay);
}

INSTANTIATE_TEST_SUITE_P(Races, FinishScreenCarHunt,
                         ::testing::Values(CarHuntRace{5, 0, 0, 0, 1}, CarHuntRace{3, 1, 0, 1, 0},
                                           CarHuntRace{2, 0, 0, 1, 1}, CarHuntRace{1, 0, 1, 1, 1},
                                           CarHuntRace{1, 2, 1, 1, 0}),
                         [](const auto& tp) {
                             // Both numbers go into the name because place 1 occurs twice, and
                             // GoogleTest needs unique names within a suite.
                             return "Place" + std::to_string(tp.param.place) + "Wrecks" +
                                    std::to_string(tp.param.wrecks);
                         });

// A finish car of 1 gives the first label "1st PLACE"; 2 gives it to the second label, and so does
// 0.
TEST_F(FinishScreenTest, SplitScreenNamesTheWinnerByTheLastCarOverTheLineAndStoresNothing) {
    struct Case {
        int finishCar;
        Texts captions;
    };
    record().splitScreenPlay = true;
    for (const Case& c : {Case{1, {"1st PLACE", "2nd PLACE"}}, Case{2, {"2nd PLACE", "1st PLACE"}},
                          Case{0, {"2nd PLACE", "1st PLACE"}}}) {
        SCOPED_TRACE(c.finishCar);
        race->ssFinishCar = c.finishCar;
        // Activating an object that is already active does nothing, so without this the second and
        // third cases would read the captions of the first.
        screen->gameObject->SetActive(false);
        Show(1);
        EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true}));
        EXPECT_EQ((Texts{screen->ss_placeText1->text, screen->ss_placeText2->text}), c.captions);
    }
    // Comes after all three showings, so the checks below cover them and the completed advert
    // together: the total stays 0 and nothing is stored, though place 1 would pay 2000 in a career
    // race.
    screen->OnAdComplete();
    EXPECT_EQ(screen->totalCoins, 0);
    EXPECT_EQ(record().coins, startCoins);
    EXPECT_FALSE(Stored()) << "a split-screen race leaves the record as it was";
}

// One career race: how it was started, which level was selected, how it ended, and the completed
// counts expected afterwards.
struct CareerLevel {
    const char* name;
    int showUIGo;  // 1 for a race started from the level list
    int season;
    int level;
    int place;
    bool tutorial;
    std::vector<int32_t> completedAfter;  // seasons 1 and 2
};

void PrintTo(const CareerLevel& c, std::ostream* os) { *os << c.name; }

class FinishScreenCareerLevel : public FinishScreenTest, public ::testing::WithParamInterface<CareerLevel> {};

// Before the race season 1 has 4 levels completed and season 2 has 2.
TEST_P(FinishScreenCareerLevel, OnlyAWinOnTheSeasonsOpenLevelCompletesIt) {
    const CareerLevel c = GetParam();
    // Season n sits at index n - 1, and its open level is the completed count plus one: level 5 in
    // season 1 and level 3 in season 2.
    record().careerLevelsCompleted = {4, 2, 0, 0, 0, 0};
    record().showUIGo = c.showUIGo;
    record().careerSeasonSelected = c.season;
    record().careerLevelSelected = c.level;
    race->isTutorial = c.tutorial;
    Show(c.place);
    ASSERT_TRUE(Stored());
    const std::vector<int32_t> done = Stored()->careerLevelsCompleted;
    EXPECT_EQ((std::vector<int32_t>{done[0], done[1]}), c.completedAfter);
}

// The first two cases win on the open level and raise one count. The next four each break one
// condition: place, level, start from the list, or tutorial. Seasons 0 and 7 have no entry among
// the six, so they must leave the list as it is.
INSTANTIATE_TEST_SUITE_P(Races, FinishScreenCareerLevel,
                         ::testing::Values(CareerLevel{"WinOnOpenLevel", 1, 1, 5, 1, false, {5, 2}},
                                           CareerLevel{"WinOnOpenLevelOfSeason2", 1, 2, 3, 1, false, {4, 3}},
                                           CareerLevel{"SecondOnOpenLevel", 1, 1, 5, 2, false, {4, 2}},
                                           CareerLevel{"WinOnCompletedLevel", 1, 1, 4, 1, false, {4, 2}},
                                           CareerLevel{"WinInQuickPlayOnTheOpenLevelsTrack", 0, 1, 5, 1, false, {4, 2}},
                                           CareerLevel{"WinInTheTutorial", 1, 1, 5, 1, true, {4, 2}},
                                           CareerLevel{"NoSeasonSelected", 1, 0, 1, 1, false, {4, 2}},
                                           CareerLevel{"SeasonOutOfRange", 1, 7, 1, 1, false, {4, 2}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(FinishScreenTest, NextClicksAndReturnsToTheMenu) {
    Show(1);
    screen->OnClickNext();
    EXPECT_TRUE(click->isPlaying());
    // The scene change shows after a frame has run, so the click is checked before this step and
    // the active scene after it.
    h.Frames(1);
    ASSERT_TRUE(SceneManager::GetActiveScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
}

// The race manager's finish sequence brings the screen up with the standings of the race.
using FinishScreenInRace = RaceSceneFixture;

// The distance 50 lies between 80 and 20, which gives second place and 1500 coins. The record
// starts empty here, so the stored balance is the reward alone.
TEST_F(FinishScreenInRace, TheFinishSequenceShowsThePanelOfThePlaceTheStandingsGave) {
    RaceManager* rm = nullptr;
    FinishScreen* screen = nullptr;
    Build([&rm, &screen] {
        // A second manager on an active object, unlike the fixture's inactive one; the assertion
        // after Build confirms that it has taken over as the instance.
        rm = Node("RaceManager")->AddComponent<RaceManager>();
        for (const float distance : {50.0f, 80.0f, 20.0f}) {
            auto* follower = Node("Car")->AddComponent<TrackPathFollower>();
            follower->distanceTravelled = distance;
            rm->pathFollower.push_back(follower);
        }
        GameObject* results = Node("Results");
        rm->finishGos = {results};
        screen = results->AddComponent<FinishScreen>();
        screen->finishText = Node("Caption", results->transform)->AddComponent<Text>();
        // Just the career panel, its place text and the caption are wired, so the screen also has
        // to cope with its other fields unset.
        screen->careerGo = Node("Career", results->transform);
        screen->placeText = Node("Place", screen->careerGo->transform)->AddComponent<Text>();
    });
    ASSERT_EQ(RaceManager::instance, rm);
    h.Frames(2);
    rm->OnFinish();
    h.Seconds(1.1);
    EXPECT_TRUE(screen->careerGo->activeInHierarchy());
    EXPECT_EQ(screen->placeText->text, "2nd");
    EXPECT_EQ(screen->finishText->text, "FINISH");
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->coins, 1500);
    // About 3.3 s after OnFinish the caption has moved on from "FINISH" to the place.
    h.Seconds(2.2);
    EXPECT_EQ(screen->finishText->text, "2nd PLACE");
}

TEST(FinishScreenFormat, WholeNumbersGetDigitGroups) {
    // 999 and 1000 lie on either side of the first separator, 1234567 needs two, and -2500 shows
    // that the sign isn't counted as a digit.
    const std::pair<int, const char*> cases[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},
                                                 {10000, "10,000"}, {1234567, "1,234,567"}, {-2500, "-2,500"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FinishScreen::FormatN0(value), text) << value;
}

}  // namespace
}  // namespace qv::test
