#pragma once

#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class CarDressing;
class GameObject;
class SaveState;
class SeasonScriptable;

// The home screen: the way into every mode (career, quick play, car hunt, split screen), the
// garage, sharing, the free-coins advert, the thanks panel and the follow links.
class HomeManager : public SceneSingleton<HomeManager> {
public:
    static constexpr int quickPlaySeason = 2;          // quick play opens on this season's count
    static constexpr int quickPlayUnlockLevels = 20;   // levels of that season to complete
    static constexpr int quickPlayLevelEnd = 20;       // levels 1 to 19 are drawn
    static constexpr int quickPlaySeasonEnd = 3;       // seasons 1 and 2 are drawn
    static constexpr int splitScreenScene = 26;
    static constexpr const char* splitScreenTitle = "CHALLENGE FRIENDS!";
    static constexpr int newCarIndex = 34;

    const SeasonScriptable* seasonScriptable = nullptr;  // the career's seasons, for quick play
    GameObject* mobileGo = nullptr;
    GameObject* pcGo = nullptr;
    GameObject* AdPanel = nullptr;      // the free-coins panel
    std::vector<int> coinsReward{100, 250, 500};
    GameObject* thanksPanel = nullptr;
    CarDressing* homeCar = nullptr;     // the player's car on show
    GameObject* newCarShowcase = nullptr;  // the new car on display in its button, shown with home
    GameObject* quickPlayLockGo = nullptr;  // says how quick play opens, while it is locked
    SaveState* saveState = nullptr;     // the live record, taken on every showing

    void OnEnable() override;
    void OnDisable() override;

    void ShowPlatformSpecific();
    void CheckCarProperties();
    void OnClickCareer();
    void OnClickQuickPlay();
    void OnClicCarHunt();
    void OnClickSplitScreen();
    void OnClickGarage();
    void OnClickNewCar();
    void OnClickShare();
    void OnClickFreeCar();
    void OnClickFreeCarBack();
    void OnClickFreeCarAd();
    void OnFreeCarAdComplete();
    void OnClickThanks();
    void OnClickThanksBack();
    void OnClickFollowInsta();
    void OnClickFollowYoutube();

    // Whether quick play reacts: the second season's count has reached its mark.
    bool QuickPlayUnlocked() const;

private:
    GameObject* CarRoot() const;
};

}  // namespace qv
