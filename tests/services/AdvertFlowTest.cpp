#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "race/flow/RaceManager.h"
#include "race/results/FinishScreen.h"
#include "scenes/GameSession.h"
#include "services/AdManager.h"
#include "frontend/HomeServices.h"
#include "services/DesktopAdService.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"

namespace qv::test {
namespace {

// Paths of object names from the top of the interface; renaming an object on the way breaks the
// lookup.
constexpr const char* kFreeCoinsButton = "Menu/Screens/HomeGo/Buttons/FreeCoinsButton";
constexpr const char* kWatchButton = "Menu/Screens/HomeGo/AdPanel/Box/WatchButton";
constexpr const char* kMessage = "Menu/Popups/MsgGo/Box/MsgText";
constexpr const char* kCoins = "Menu/TopBar/CoinsText";
constexpr const char* kAdvertClose = "AdvertOverlay/Backdrop/CloseButton";
constexpr const char* kAdvertCountdown = "AdvertOverlay/Backdrop/Countdown";
constexpr int kStartCoins = 1000;

// The cast is unchecked, so it holds only while the session gives both networks a
// DesktopAdService. The networks' instances must exist, so call these after the session is up.
DesktopAdService* PrimaryService() { return static_cast<DesktopAdService*>(PrimaryAdNetwork::instance->service); }
DesktopAdService* SecondaryService() { return static_cast<DesktopAdService*>(SecondaryAdNetwork::instance->service); }

std::string TextAt(GameSession& s, const char* path) {
    GameObject* go = s.systems().ui.Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    // A missing object or text reads as empty, so a wrong path shows up as a failed comparison
    // instead of a crash.
    return text ? text->text : "";
}

// Home with a returning player's record and both test services given time to load.
class FreeCoinsAdvert : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.ok()) << s.error();
        // A known balance of 1000 lets each test work out the payout by subtraction.
        ASSERT_TRUE(menutest::ShowMenu(s, [](SaveState& save) { save.coins = kStartCoins; }));
        ASSERT_TRUE(menutest::Click(s, kFreeCoinsButton));
    }
    // The delay is read from the first service, and the tests count on the second being ready by
    // then too. The extra 0.2 s covers frame rounding.
    void WaitForAdverts() { s.Seconds(PrimaryService()->loadDelaySeconds + 0.2); }
    // Watch the advert on screen for `seconds` of real time, then close it.
    void WatchAndClose(double seconds) {
        s.Seconds(seconds);
        // A failed ASSERT here leaves only this helper; the calling test carries on to its own
        // checks.
        ASSERT_TRUE(menutest::Click(s, kAdvertClose));
        // Gives the closing and any payout two frames to reach the record and the screen before
        // they are read.
        s.Frames(2);
    }

    GameSession s;
    menutest::EventLog log;
};

TEST_F(FreeCoinsAdvert, WatchedToTheEndPaysOneAmountWithItsMessageAndTopBar) {
    WaitForAdverts();
    ASSERT_TRUE(menutest::Click(s, kWatchButton));
    ASSERT_TRUE(menutest::Shown(s, kAdvertClose)) << "the advert covers the screen";
    EXPECT_EQ(TextAt(s, kAdvertCountdown), "Reward in 5 s");
    EXPECT_EQ(AdManager::instance->adID, AdManager::freeCoinsAd);
    // Slightly past the advert's full length, so the reward is due by the time it is closed.
    WatchAndClose(PrimaryService()->advertSeconds + 0.1);
    EXPECT_FALSE(menutest::Shown(s, kAdvertClose));
    // The prize can be any of three amounts, so the test takes it from the record and expects the
    // message and top bar to agree. A win of 250 means a balance of 1250.
    const int won = menutest::Record().coins - kStartCoins;
    EXPECT_TRUE(won == 100 || won == 250 || won == 500) << won;
    EXPECT_EQ(TextAt(s, kMessage), "Congratulations! You won " + std::to_string(won) + " coins!");
    EXPECT_TRUE(menutest::Shown(s, kMessage));
    EXPECT_EQ(TextAt(s, kCoins), FinishScreen::FormatN0(kStartCoins + won));
    EXPECT_TRUE(menutest::Shown(s, kWatchButton)) << "the free-coins panel stays open";
    EXPECT_TRUE(log.Has("Free Car Ad"));
}

TEST_F(FreeCoinsAdvert, ClosedEarlyPaysNothing) {
    WaitForAdverts();
    ASSERT_TRUE(menutest::Click(s, kWatchButton));
    // Two seconds is well short of the five on the countdown.
    WatchAndClose(2);
    EXPECT_EQ(menutest::Record().coins, kStartCoins);
    EXPECT_FALSE(menutest::Shown(s, kMessage));
    // The placement service loads its next advert by itself.
    WaitForAdverts();
    EXPECT_TRUE(PrimaryAdNetwork::instance->IsRewardAdLoaded());
}

TEST_F(FreeCoinsAdvert, NoAdvertReadyShowsAndPaysNothing) {
    // Depends on no wait since the menu opened; adding one would let the advert load.
    ASSERT_FALSE(AdManager::instance->IsRewardAdReady()) << "still loading";
    ASSERT_TRUE(menutest::Click(s, kWatchButton));
    EXPECT_FALSE(menutest::Shown(s, kAdvertClose));
    // The event is recorded for the click itself, even though no advert follows.
    EXPECT_TRUE(log.Has("Free Car Ad"));
    // Leaves time for a late payout to show itself.
    s.Seconds(1);
    EXPECT_EQ(menutest::Record().coins, kStartCoins);
    EXPECT_FALSE(menutest::Shown(s, kMessage));
}

TEST_F(FreeCoinsAdvert, BothReadyShowsThePrimaryOnly) {
    WaitForAdverts();
    ASSERT_TRUE(menutest::Click(s, kWatchButton));
    EXPECT_TRUE(PrimaryService()->isShowing());
    EXPECT_FALSE(SecondaryService()->isShowing());
    EXPECT_TRUE(SecondaryAdNetwork::instance->IsRewardAdLoaded()) << "the second service's advert is kept";
}

TEST_F(FreeCoinsAdvert, TheSecondServiceIsUsedWhenTheFirstHasNone) {
    PrimaryService()->fill = false;
    // The service started loading during setup, so it is asked again after fill is turned off; the
    // order of these two lines matters.
    PrimaryService()->Load(PrimaryAdNetwork::instance->rewardPlacementId);
    WaitForAdverts();
    // Taken before the click, so the check below counts just the request made by showing the
    // advert.
    const int requested = SecondaryAdNetwork::instance->rewardAdsRequested;
    ASSERT_TRUE(menutest::Click(s, kWatchButton));
    EXPECT_TRUE(SecondaryService()->isShowing());
    EXPECT_EQ(SecondaryAdNetwork::instance->rewardAdsRequested, requested + 1) << "a fresh advert is asked for at once";
    WatchAndClose(SecondaryService()->advertSeconds + 0.1);
    EXPECT_GT(menutest::Record().coins, kStartCoins);
    // The rewarded advert must not set off another interstitial request.
    EXPECT_EQ(SecondaryAdNetwork::instance->interstitialsRequested, 1);
}

// A whole race to its finish screen, then the multiplier advert.
class MultiplierAdvert : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.ok()) << s.error();
        ASSERT_TRUE(menutest::ShowMenu(s));
        ASSERT_TRUE(gametest::LoadFirstRace(s));
        // Autoplay drives the race, so it can finish without input, within the limit of 400.
        ASSERT_TRUE(s.RunToEnd(400)) << "the race came to its end";
        finish = RaceManager::instance->finishGos.front()->GetComponent<FinishScreen>();
        ASSERT_TRUE(finish);
        // Lets the finish screen settle and put up its offer, which Watch requires.
        s.Seconds(0.5);
    }
    void Watch(double seconds) {
        ASSERT_TRUE(finish->adGo->activeInHierarchy()) << "the offer is up once an advert is ready";
        // Calls the button's handler directly, so its position on screen plays no part.
        finish->OnClickWatchAdForCoinsMultiplier();
        ASSERT_TRUE(PrimaryService()->isShowing());
        s.Seconds(seconds);
        ASSERT_TRUE(menutest::Click(s, kAdvertClose));
        s.Frames(2);
    }

    GameSession s{GameSessionOptions{.autoplay = true}};
    FinishScreen* finish = nullptr;
};

TEST_F(MultiplierAdvert, WatchedToTheEndMakesTheTotalFiveTimesTheReward) {
    const int reward = finish->posReward;
    // With a reward of zero, five times the reward would equal the reward and the test would prove
    // nothing.
    ASSERT_GT(reward, 0);
    Watch(PrimaryService()->advertSeconds + 0.1);
    EXPECT_TRUE(finish->isAdRewarded);
    // The advert brings the total to five times the reward and does not add five more: a reward of
    // 200 ends at 1000, not 1200.
    EXPECT_EQ(finish->totalCoins, 5 * reward);
    EXPECT_EQ(finish->totalCoinsText->text, FinishScreen::FormatN0(5 * reward));
}

TEST_F(MultiplierAdvert, ClosedEarlyLeavesTheTotal) {
    const int reward = finish->posReward;
    // One second is too short to earn the reward, so the total stays at the plain race reward.
    Watch(1);
    EXPECT_FALSE(finish->isAdRewarded);
    EXPECT_EQ(finish->totalCoins, reward);
}

}  // namespace
}  // namespace qv::test
