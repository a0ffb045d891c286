/*
 * Refreshes the home screen on each showing and turns its buttons into screen changes, scene
 * loads, panels and links. What the next screen or race must know, such as the split-screen flag
 * or the season and level, goes into the live record before the change, so the order inside those
 * handlers matters. The free-coins path comes in two halves: a click requests the advert through
 * HomeServices, and OnFreeCarAdComplete pays the reward later.
 */
#include "frontend/HomeManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LinkOpener.h"
#include "frontend/HomeServices.h"
#include "frontend/MenuCalls.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "garage/CarDressing.h"
#include "garage/SelectedCar.h"
#include "progression/LoadingManager.h"
#include "progression/SeasonScriptable.h"
#include "state/GameConfig.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

void ShowScreen(void (UIManager::*show)()) {
    if (UIManager::instance) (UIManager::instance->*show)();
}

void OpenLink(std::string GameConfig::*link) {
    if (const GameConfig* config = GameConfig::current()) LinkOpener::current().Open(config->*link);
}

}  // namespace

// The home activation, each time the screen is shown.
void HomeManager::OnEnable() {
    ShowPlatformSpecific();
    saveState = menu::Record();
    CheckCarProperties();
    menu::SetActive(newCarShowcase, true);
    menu::SetActive(AdPanel, false);
    menu::SetActive(thanksPanel, false);
    // The lock uses the same test as OnClickQuickPlay, so the hint and the button agree.
    menu::SetActive(quickPlayLockGo, !QuickPlayUnlocked());
    menu::LogEvent("Home Screen");
}

void HomeManager::ShowPlatformSpecific() {
    // Both layouts go off first, so a different platform answer on a later showing still leaves
    // only one up.
    menu::SetActive(mobileGo, false);
    menu::SetActive(pcGo, false);
    menu::SetActive(menu::IsMobile() ? mobileGo : pcGo, true);
}

// Dressed on every showing, since home may follow a garage visit that changed the car.
void HomeManager::CheckCarProperties() {
    if (!homeCar) return;
    CarRoot()->SetActive(true);
    if (const SaveState* save = menu::Record()) homeCar->DressShownCar(SelectedCar::Index(*save));
}

// The cars are in the 3D world, not on the screen's canvas, so they leave with the screen here.
void HomeManager::OnDisable() {
    if (homeCar) CarRoot()->SetActive(false);
    menu::SetActive(newCarShowcase, false);
}

// Needs homeCar to be set; both callers check it first.
GameObject* HomeManager::CarRoot() const { return homeCar->gameObject; }

void HomeManager::OnClickCareer() {
    menu::PlayClick();
    ShowScreen(&UIManager::ShowCareer);
}

// Counts are stored from index 0, so season 2 is entry 1. The array needs at least two entries and
// entry 1 must be 20 or more; a shorter array or no record keeps quick play locked.
bool HomeManager::QuickPlayUnlocked() const {
    const SaveState* save = menu::Record();
    const size_t entry = quickPlaySeason - 1;
    return save && save->careerLevelsCompleted.size() > entry &&
           save->careerLevelsCompleted[entry] >= quickPlayUnlockLevels;
}

// A random level of the first two seasons, loaded at once without the panel. The choice is
// not stored: the race reads it from the live record.
void HomeManager::OnClickQuickPlay() {
    // Passing this test also proves that the record exists, which is why save is used below
    // without a null check.
    if (!QuickPlayUnlocked()) return;
    menu::PlayClick();
    const int level = Random::Range(1, quickPlayLevelEnd);
    const int season = Random::Range(1, quickPlaySeasonEnd);
    SaveState* save = menu::Record();
    save->careerSeasonSelected = season;
    save->careerLevelSelected = level;
    const std::optional<int32_t> scene = seasonScriptable ? seasonScriptable->LevelScene(season, level) : std::nullopt;
    // Without the season asset or a scene for the drawn level, the player stays on the home
    // screen.
    if (!scene) {
        Log::Warning("Quick play: season " + std::to_string(season) + " has no level " + std::to_string(level) + ".");
        return;
    }
    SceneManager::LoadScene(*scene);
}

void HomeManager::OnClicCarHunt() {
    menu::PlayClick();
    ShowScreen(&UIManager::ShowCarHunt);
}

void HomeManager::OnClickSplitScreen() {
    menu::PlayClick();
    if (SaveState* save = menu::Record()) {
        // Stored before the load begins, so the flag is in place for the scene that follows.
        save->splitScreenPlay = true;
        menu::StoreRecord();
    }
    if (LoadingManager::instance) LoadingManager::instance->LoadLevel(splitScreenScene, splitScreenTitle);
    menu::LogEvent("Split Screen");
}

void HomeManager::OnClickGarage() {
    menu::PlayClick();
    if (SaveState* save = menu::Record()) {
        save->showExclusiveInGarage = false;
        menu::StoreRecord();
    }
    ShowScreen(&UIManager::ShowGarage);
}

// Asks for the new car by its index through the record. OnClickGarage clears the same flag, so an
// earlier request does not linger into an ordinary visit.
void HomeManager::OnClickNewCar() {
    if (SaveState* save = menu::Record()) {
        save->showExclusiveInGarage = true;
        save->showExCarIndex = newCarIndex;
        menu::StoreRecord();
    }
    menu::PlayClick();
    ShowScreen(&UIManager::ShowGarage);
    menu::LogEvent("Show Car");
}

void HomeManager::OnClickShare() {
    menu::PlayClick();
    if (HomeServices::share) HomeServices::share();
}

void HomeManager::OnClickFreeCar() {
    menu::PlayClick();
    menu::SetActive(AdPanel, true);
    menu::LogEvent("Free Ad Screen");
}

void HomeManager::OnClickFreeCarBack() {
    menu::PlayClick();
    menu::SetActive(AdPanel, false);
}

// With no advert ready nothing else happens: the reward comes only from a watched advert.
void HomeManager::OnClickFreeCarAd() {
    menu::PlayClick();
    if (HomeServices::showFreeCarAd) HomeServices::showFreeCarAd();
    menu::LogEvent("Free Car Ad");
}

// Draws one entry of coinsReward; an empty list pays nothing. The sum is made in 64 bits and then
// capped: a balance of 2147483600 plus 500 would pass the 32-bit limit, so it ends at 2147483647.
// The popup names the drawn amount even when the cap cuts the gain. The top bar is refreshed after
// the balance has changed and been stored.
void HomeManager::OnFreeCarAdComplete() {
    SaveState* save = menu::Record();
    if (!save || coinsReward.empty()) return;
    const int n = coinsReward[static_cast<size_t>(Random::Range(0, static_cast<int>(coinsReward.size())))];
    // The balance stays within what the record can hold.
    save->coins = static_cast<int32_t>(std::min<long long>(static_cast<long long>(save->coins) + n, INT32_MAX));
    menu::StoreRecord();
    if (UIManager::instance) UIManager::instance->UpdateTopBar();
    if (PopupManager::instance) {
        PopupManager::instance->ShowMsgPopup("Congratulations! You won " + std::to_string(n) + " coins!");
    }
}

void HomeManager::OnClickThanks() {
    menu::PlayClick();
    menu::SetActive(thanksPanel, true);
}

void HomeManager::OnClickThanksBack() {
    menu::PlayClick();
    menu::SetActive(thanksPanel, false);
}

void HomeManager::OnClickFollowInsta() {
    menu::PlayClick();
    OpenLink(&GameConfig::socialProfileLink);
}

void HomeManager::OnClickFollowYoutube() {
    menu::PlayClick();
    OpenLink(&GameConfig::videoChannelLink);
}

}  // namespace qv
