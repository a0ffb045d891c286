#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Behaviour.h"

namespace qv {

class Image;
class RaceManager;
class SaveState;
class Text;

// The results panel of a race, the first of the race's finish objects. Coming up, it shows the
// panel of the race's mode, pays and credits the place's coins, moves the player's progress on
// and stores it; it offers an advert that makes the coins five-fold, and leads back to the menu.
class FinishScreen : public Behaviour {
   public:
    static constexpr int menuSceneIndex = 0;
    static constexpr int adCoinsMultiplier = 5;  // the advert makes the total this many rewards

    // The race manager's finish sequence writes the caption; it stays the first field.
    Text* finishText = nullptr;
    int playerPlace = 0;
    GameObject* careerGo = nullptr;
    GameObject* carHuntGo = nullptr;
    GameObject* splitScreenGo = nullptr;
    Image* gradientResult = nullptr;
    std::array<glm::vec4, 2> gradientColors{glm::vec4(1), glm::vec4(1)};  // 0 fourth or lower, 1 on the podium
    Text* placeText = nullptr;
    Text* coinsRewardText = nullptr;
    Text* totalCoinsText = nullptr;
    Text* posRewardAdText = nullptr;
    Text* posReward5xAdText = nullptr;
    GameObject* adGo = nullptr;
    Image* rewardAdImg = nullptr;
    std::array<glm::vec4, 2> rewardAdImgColors{glm::vec4(1), glm::vec4(1)};  // 0 not watched, 1 paid
    int posReward = 0;
    int totalCoins = 0;
    Text* career_boostText = nullptr;
    Text* career_megaBoostText = nullptr;
    Text* career_knockdownText = nullptr;
    Text* career_rampjumpText = nullptr;
    Text* career_wreckText = nullptr;
    Text* carHunt_placeText = nullptr;
    Text* carHunt_boostText = nullptr;
    Text* carHunt_megaBoostText = nullptr;
    Text* carHunt_knockdownText = nullptr;
    Text* carHunt_rampjumpText = nullptr;
    Text* carHunt_wreckText = nullptr;
    Text* ss_placeText1 = nullptr;
    Text* ss_placeText2 = nullptr;
    RaceManager* raceManager = nullptr;
    bool isAdRewarded = false;

    void OnEnable() override;

    void OnClickWatchAdForCoinsMultiplier();
    void OnAdComplete();
    void OnClickNext();

    // A place with its suffix: 1st, 2nd, 3rd, 4th ... 11th.
    static std::string PlaceCaption(int place);
    // A whole number with digit-group separators: 2000 shows as 2,000.
    static std::string FormatN0(int value);

   private:
    // One row of the career reward table.
    struct PositionReward {
        int coins;
        const char* event;
        size_t colorIndex;
        bool onPodium;
    };
    static const PositionReward& RewardFor(int place);

    void ShowModePanel();
    void CareerSetUp();
    void CarHuntSetUp(SaveState& save);
    Routine OfferAdCo();
    void SplitScreenSetUp();
    void ShowCareerCoins();
    void WriteCounters(Text* boost, Text* megaBoost, Text* knockdown, Text* rampJump, Text* wreck) const;
    void AddCarHuntCounters(SaveState& save) const;
    void CompleteCareerLevel(SaveState& save) const;
    int Count(int RaceManager::*counter) const;
    static void CreditCoins(SaveState& save, int coins);
    static SaveState* Record();
    static void StoreRecord();
};

}  // namespace qv
