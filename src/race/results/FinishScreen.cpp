#include "race/results/FinishScreen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "race/flow/RaceManager.h"
#include "race/results/RewardedAdHook.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"
#include "state/StoredChoice.h"

namespace qv {

namespace {

constexpr size_t lostColor = 0;
constexpr size_t podiumColor = 1;
constexpr size_t adNotWatchedColor = 0;
constexpr size_t adPaidColor = 1;
constexpr int levelListScreen = 1;  // showUIGo of a race started from a career level card

void SetActiveIfSet(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(Text* label, const std::string& value) {
    if (label) label->text = value;
}

void SetColor(Image* image, const glm::vec4& color) {
    if (image) image->color = color;
}

void LogEvent(const char* name) {
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(name);
}

void PlayClick() {
    if (AudioManager::instance) AudioManager::instance->PlayButtonClickSound();
}

}  // namespace

void FinishScreen::OnEnable() {
    totalCoins = 0;
    raceManager = RaceManager::instance;
    if (raceManager) playerPlace = raceManager->playerPlace;
    SetActiveIfSet(careerGo, false);
    SetActiveIfSet(carHuntGo, false);
    SetActiveIfSet(splitScreenGo, false);
    ShowModePanel();
    LogEvent("Race Finish");
}

// Car hunt wins over split screen; career and quick play share the last panel.
void FinishScreen::ShowModePanel() {
    SaveState* save = Record();
    if (save && save->carHuntPlay) {
        SetActiveIfSet(carHuntGo, true);
        CarHuntSetUp(*save);
    } else if (save && save->splitScreenPlay) {
        SetActiveIfSet(splitScreenGo, true);
        SplitScreenSetUp();
    } else {
        SetActiveIfSet(careerGo, true);
        CareerSetUp();
    }
}

void FinishScreen::CareerSetUp() {
    const PositionReward& reward = RewardFor(playerPlace);
    SetText(placeText, PlaceCaption(playerPlace));
    posReward = reward.coins;
    SaveState* save = Record();
    if (save && reward.onPodium) save->quickplayLevel = StoredChoice::Raised(save->quickplayLevel, 1);
    LogEvent(reward.event);
    SetColor(gradientResult, gradientColors[reward.colorIndex]);
    totalCoins += posReward;
    ShowCareerCoins();
    WriteCounters(career_boostText, career_megaBoostText, career_knockdownText, career_rampjumpText, career_wreckText);
    SetActiveIfSet(adGo, false);
    StartRoutine(OfferAdCo());
    if (!save) return;
    CreditCoins(*save, posReward);
    CompleteCareerLevel(*save);
    StoreRecord();
}

void FinishScreen::ShowCareerCoins() {
    SetText(coinsRewardText, FormatN0(posReward));
    SetText(posRewardAdText, FormatN0(posReward));
    SetText(posReward5xAdText, FormatN0(posReward * adCoinsMultiplier));
    SetColor(rewardAdImg, rewardAdImgColors[adNotWatchedColor]);
    SetText(totalCoinsText, FormatN0(totalCoins));
}

void FinishScreen::CarHuntSetUp(SaveState& save) {
    save.carHuntRaceCount = StoredChoice::Raised(save.carHuntRaceCount, 1);
    SetText(carHunt_placeText, PlaceCaption(playerPlace));
    WriteCounters(carHunt_boostText, carHunt_megaBoostText, carHunt_knockdownText, carHunt_rampjumpText,
                  carHunt_wreckText);
    AddCarHuntCounters(save);
    StoreRecord();
}

// The wreck count is shown but not gathered: a race without a wreck counts once, whatever the
// place, toward the wreck-free task of the hunt's last day.
void FinishScreen::AddCarHuntCounters(SaveState& save) const {
    auto add = [](int32_t& counter, int64_t by) { counter = StoredChoice::Raised(counter, by); };
    add(save.carHunt_boosts, Count(&RaceManager::boostCount));
    add(save.carHunt_megaboosts, Count(&RaceManager::megaBoostCount));
    add(save.carHunt_knockdowns, Count(&RaceManager::knockdownCount));
    add(save.carHunt_rampjumps, Count(&RaceManager::rampJumpCount));
    if (playerPlace == 1) add(save.carHunt_finishfirst, 1);
    if (playerPlace >= 1 && playerPlace <= 3) add(save.carHunt_finishintopthree, 1);
    if (Count(&RaceManager::wreckCount) == 0) add(save.carHunt_finishfirstwithoutwreck, 1);
}

// Any other finishing car leaves both captions as they were. Nothing is stored.
void FinishScreen::SplitScreenSetUp() {
    const int finishCar = raceManager ? raceManager->ssFinishCar : 0;
    if (finishCar == 1) {
        SetText(ss_placeText1, "1st PLACE");
        SetText(ss_placeText2, "2nd PLACE");
    } else if (finishCar == 2) {
        SetText(ss_placeText1, "2nd PLACE");
        SetText(ss_placeText2, "1st PLACE");
    }
}

void FinishScreen::WriteCounters(Text* boost, Text* megaBoost, Text* knockdown, Text* rampJump, Text* wreck) const {
    SetText(boost, std::to_string(Count(&RaceManager::boostCount)));
    SetText(megaBoost, std::to_string(Count(&RaceManager::megaBoostCount)));
    SetText(knockdown, std::to_string(Count(&RaceManager::knockdownCount)));
    SetText(rampJump, std::to_string(Count(&RaceManager::rampJumpCount)));
    SetText(wreck, std::to_string(Count(&RaceManager::wreckCount)));
}

// Winning the season's open level (the card that asks for 1st) completes it. Only a race started
// from the level list counts: quick play, the tutorial and a replay of a completed level do not.
void FinishScreen::CompleteCareerLevel(SaveState& save) const {
    if (playerPlace != 1 || save.showUIGo != levelListScreen || (raceManager && raceManager->isTutorial)) return;
    const int season = save.careerSeasonSelected;
    if (season < 1 || season > static_cast<int>(save.careerLevelsCompleted.size())) {
        Log::WarningOnce("player record: careerSeasonSelected is " + std::to_string(season) + ", not a season of 1.." +
                         std::to_string(save.careerLevelsCompleted.size()) + "; the win completes no level");
        return;
    }
    int32_t& completed = save.careerLevelsCompleted[static_cast<size_t>(season - 1)];
    // Widened, so a stored count at the largest number compares instead of overflowing.
    if (static_cast<int64_t>(save.careerLevelSelected) == static_cast<int64_t>(completed) + 1) ++completed;
}

// The offer is hidden while set up and comes up once an advert is there to be watched, so the
// player is never offered what cannot be had.
Routine FinishScreen::OfferAdCo() {
    while (!(RewardedAdHook::rewardAdReady && RewardedAdHook::rewardAdReady())) co_await NextFrame();
    SetActiveIfSet(adGo, true);
}

void FinishScreen::OnClickWatchAdForCoinsMultiplier() {
    if (isAdRewarded) return;
    PlayClick();
    if (RewardedAdHook::showRewardAd) RewardedAdHook::showRewardAd();
    LogEvent("Coins Multiplier Ad");
}

// Pays once per panel, however often the advert reports back.
void FinishScreen::OnAdComplete() {
    if (isAdRewarded) return;
    isAdRewarded = true;
    SetColor(rewardAdImg, rewardAdImgColors[adPaidColor]);
    const int bonus = posReward * (adCoinsMultiplier - 1);
    totalCoins += bonus;
    SetText(totalCoinsText, FormatN0(totalCoins));
    SaveState* save = Record();
    if (!save || bonus == 0) return;
    CreditCoins(*save, bonus);
    StoreRecord();
}

// Finishing the tutorial and going on completes it, as its home button does; otherwise the
// menu would send the player straight back into it.
void FinishScreen::OnClickNext() {
    if (raceManager && raceManager->isTutorial) {
        raceManager->OnClickHome();
        return;
    }
    PlayClick();
    SceneManager::LoadScene(menuSceneIndex);
}

const FinishScreen::PositionReward& FinishScreen::RewardFor(int place) {
    static const PositionReward first{2000, "Race Level First", podiumColor, true};
    static const PositionReward second{1500, "Race Level Second", podiumColor, true};
    static const PositionReward third{1000, "Race Level Third", podiumColor, true};
    static const PositionReward lost{500, "Race Level Lost", lostColor, false};
    switch (place) {
        case 1:
            return first;
        case 2:
            return second;
        case 3:
            return third;
        default:
            return lost;
    }
}

std::string FinishScreen::PlaceCaption(int place) {
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

std::string FinishScreen::FormatN0(int value) { return NumberFormat::N0(value); }

int FinishScreen::Count(int RaceManager::*counter) const { return raceManager ? raceManager->*counter : 0; }

// The balance stays within what the record can hold.
void FinishScreen::CreditCoins(SaveState& save, int coins) {
    const long long sum = static_cast<long long>(save.coins) + coins;
    save.coins = static_cast<int32_t>(std::min<long long>(sum, INT32_MAX));
}

SaveState* FinishScreen::Record() { return SaveManager::instance ? SaveManager::instance->state.get() : nullptr; }

void FinishScreen::StoreRecord() {
    if (SaveManager::instance) SaveManager::instance->UpdateState();
}

}  // namespace qv
