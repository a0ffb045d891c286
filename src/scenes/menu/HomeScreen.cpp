/*
 * Builds the home screen as a hidden tree of widgets and returns the HomeManager that runs it. The
 * controller goes on the root first, then helpers bind button clicks to its methods and store in
 * it the objects it needs later. The main buttons are also collected in two lists, which a
 * ResizeLayout callback arranges as grids to suit the shape of the canvas. The overlay panels have
 * a box of fixed size, so their buttons are placed once, when they are built.
 */
#include "scenes/menu/HomeScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/HomeManager.h"
#include "frontend/ProfileManager.h"
#include "fx/ColorPulse.h"
#include "fx/PulsateGameObj.h"
#include "progression/SeasonScriptable.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/NewCarShowcase.h"

namespace qv {

namespace {

using menuui::MenuButton;
using menuui::Rect;

// Where the two rows of buttons sit, as fractions of the screen: the car on show has the
// space above them.
constexpr glm::vec2 landscapeModes[2] = {{0.0f, 0.17f}, {1.0f, 0.58f}};
// The modes start at 0.14 and the small row ends at 0.13, so a gap of 0.01 of the height parts the
// two grids. Moving one of these edges means checking the other.
constexpr glm::vec2 portraitModes[2] = {{0.0f, 0.14f}, {1.0f, 0.56f}};
constexpr glm::vec2 smallRow[2] = {{0.0f, 0.0f}, {1.0f, 0.13f}};
// Six mode buttons make two rows of three here, and three rows of two in portrait.
constexpr int landscapeColumns = 3;
constexpr int portraitColumns = 2;
// The five small buttons wrap in portrait, three and then two. Landscape takes its column count
// from the list instead, which keeps them in one row.
constexpr int portraitSmallColumns = 3;
constexpr float newCarGrowth = 1.06f;       // of its size, at the top of a swell
constexpr float newCarPulseSpeed = 0.12f;   // of its size a second: half a second each way
constexpr glm::vec4 freeCoinsGlow{1, 0.85f, 0.3f, 1};
constexpr float freeCoinsGlowSeconds = 0.8f;

// Plain pointers to widgets that live in the screen's tree, so copying this struct copies no
// widgets. List order is grid order, and newCar is in modes as well.
struct HomeButtons {
    std::vector<RectTransform*> modes;
    std::vector<RectTransform*> small;
    Button* newCar = nullptr;
};

// Makes a button, ties its click to a HomeManager method and appends its rectangle to the row. It
// does not position the button: the caller has to pass the row to PlaceGrid.
Button* Add(std::vector<RectTransform*>& row, const char* name, Transform* parent, const char* label,
            glm::vec4 color, void (HomeManager::*handler)(), HomeManager* home, float fontSize) {
    Button* b = MenuButton(name, parent, label, color, fontSize);
    // Captured by value, since the click comes long after these parameters are gone. The
    // controller must live as long as the button can be clicked.
    b->onClick.AddListener([home, handler] { (home->*handler)(); });
    row.push_back(menuui::Rect(b->gameObject));
    return b;
}

// The new car swells a little and the free coins' label glows, so the eye finds them.
void DrawTheEye(Button* newCar, Button* freeCoins) {
    auto* pulse = newCar->gameObject->AddComponent<PulsateGameObj>();
    pulse->growthBound = newCarGrowth;
    pulse->approachSpeed = newCarPulseSpeed;
    Text* label = freeCoins->gameObject->GetComponentInChildren<Text>(true);
    auto* glow = label->gameObject->AddComponent<ColorPulse>();
    // Both colours have an alpha of 1, so the label shifts between white and gold without fading
    // out.
    glow->colors = {glm::vec4(1), freeCoinsGlow};
    glow->transitionTime = freeCoinsGlowSeconds;
}

// The order of the Add calls sets the order of the buttons in their grids. A new button also
// changes the row counts that the column constants were chosen for.
HomeButtons BuildButtons(HomeManager* home, Transform* root) {
    HomeButtons b;
    Add(b.modes, "CareerButton", root, "CAREER", menuui::modeColor, &HomeManager::OnClickCareer, home, 52);
    Button* quick = Add(b.modes, "QuickPlayButton", root, "QUICK PLAY", menuui::modeColor,
                        &HomeManager::OnClickQuickPlay, home, 52);
    Add(b.modes, "CarHuntButton", root, "CAR HUNT", menuui::accentColor, &HomeManager::OnClicCarHunt, home, 52);
    Add(b.modes, "SplitScreenButton", root, "SPLIT SCREEN", menuui::modeColor, &HomeManager::OnClickSplitScreen,
        home, 52);
    Add(b.modes, "GarageButton", root, "GARAGE", menuui::modeColor, &HomeManager::OnClickGarage, home, 52);
    Button* newCar = Add(b.modes, "NewCarButton", root, "NEW CAR", menuui::accentColor, &HomeManager::OnClickNewCar,
                         home, 52);
    Add(b.small, "ShareButton", root, "SHARE", menuui::quietColor, &HomeManager::OnClickShare, home, 34);
    // The methods named after a free car serve the free coins: this one is behind the button, and
    // two more are behind the buttons of the ad panel.
    Button* freeCoins = Add(b.small, "FreeCoinsButton", root, "FREE COINS", menuui::accentColor,
                            &HomeManager::OnClickFreeCar, home, 34);
    Add(b.small, "ThanksButton", root, "THANKS", menuui::quietColor, &HomeManager::OnClickThanks, home, 34);
    Add(b.small, "FollowInstaButton", root, "FOLLOW", menuui::quietColor, &HomeManager::OnClickFollowInsta, home, 34);
    Add(b.small, "FollowYoutubeButton", root, "SUBSCRIBE", menuui::quietColor, &HomeManager::OnClickFollowYoutube,
        home, 34);

    // The quick-play label moves up to make room for the line that says how to open it.
    Rect(quick->gameObject->GetComponentInChildren<Text>(true)->gameObject)->Stretch(14, 40, 14, 6);
    Text* lock = menuui::Label("LockText", quick->transform(), "WIN 20 LEVELS OF SEASON 2", 26);
    lock->color = {1, 0.85f, 0.6f, 1};
    lock->wrap = false;  // one line, smaller, rather than a number left alone on a second
    lock->rectTransform()->Stretch(14, 8, 14, 0);
    // Set after Stretch has spanned the whole button, this holds the line to the bottom two
    // fifths, under the raised label.
    lock->rectTransform()->anchorMax = {1, 0.4f};
    // The controller gets the line's object, not its rule: the text is fixed here, so a change to
    // the unlock condition has to be made in the words too.
    home->quickPlayLockGo = lock->gameObject;
    DrawTheEye(newCar, freeCoins);
    b.newCar = newCar;
    return b;
}

void BuildProfile(Transform* root) {
    Text* caption = menuui::Label("ProfileCaption", root, "PLAYER", 28, TextAnchor::UpperLeft);
    caption->color = menuui::captionColor;
    // Offsets run down from the top left corner: the caption covers 10 to 50, the name 50 to 110,
    // and the platform hint starts at 115. A taller line pushes into the next one.
    caption->rectTransform()->Place({0, 1}, {40, -10}, {600, 40}, {0, 1});
    Text* name = menuui::Label("PlayerName", root, ProfileManager::placeholderName, 44, TextAnchor::UpperLeft);
    name->rectTransform()->Place({0, 1}, {40, -50}, {600, 60}, {0, 1});
    name->gameObject->AddComponent<ProfileManager>()->playerNameText = name;
}

// Phones and desktops get a different hint under the profile; exactly one shows.
void BuildPlatformHints(HomeManager* home, Transform* root) {
    Text* mobile = menuui::Label("MobileGo", root, "TAP A MODE TO RACE", 30, TextAnchor::UpperLeft);
    Text* pc = menuui::Label("PcGo", root, "CLICK A MODE TO RACE - ESC GOES BACK", 30, TextAnchor::UpperLeft);
    for (Text* hint : {mobile, pc}) {
        hint->color = menuui::captionColor;
        // Both hints take the same rectangle, so they would print over each other if shown
        // together. The choice is left to the controller, which receives both objects.
        hint->rectTransform()->Place({0, 1}, {40, -115}, {900, 44}, {0, 1});
    }
    home->mobileGo = mobile->gameObject;
    home->pcGo = pc->gameObject;
}

void BuildAdPanel(HomeManager* home, Transform* root) {
    menuui::Overlay panel = menuui::BuildOverlay("AdPanel", root, {1000, 560});
    Transform* box = panel.box->transform();
    menuui::Label("Title", box, "FREE COINS", 64)->rectTransform()->Place({0.5f, 1}, {0, -40}, {900, 90}, {0.5f, 1});
    Text* body = menuui::Label("Info", box, "Watch a short video to the end and win free coins!", 38);
    body->bold = false;
    menuui::PlaceIn(body->rectTransform(), {0.05f, 0.38f}, {0.95f, 0.72f});
    // This list is needed just long enough to lay out the two buttons. The box does not follow the
    // screen's shape, so no resize callback has to keep it.
    std::vector<RectTransform*> row;
    Add(row, "WatchButton", box, "WATCH", menuui::accentColor, &HomeManager::OnClickFreeCarAd, home, 44);
    Add(row, "BackButton", box, "CLOSE", menuui::quietColor, &HomeManager::OnClickFreeCarBack, home, 44);
    menuui::PlaceGrid(row, {0.05f, 0.06f}, {0.95f, 0.34f}, 2);
    home->AdPanel = panel.go;
}

void BuildThanksPanel(HomeManager* home, Transform* root) {
    menuui::Overlay panel = menuui::BuildOverlay("ThanksPanel", root, {1000, 560});
    Transform* box = panel.box->transform();
    menuui::Label("Title", box, "THANK YOU!", 64)->rectTransform()->Place({0.5f, 1}, {0, -40}, {900, 90}, {0.5f, 1});
    Text* body = menuui::Label("Info", box,
                               "Thanks for racing with us. Every race you run and every friend you challenge "
                               "keeps the garage growing.",
                               36);
    body->bold = false;
    menuui::PlaceIn(body->rectTransform(), {0.05f, 0.36f}, {0.95f, 0.74f});
    std::vector<RectTransform*> row;
    Add(row, "BackButton", box, "CLOSE", menuui::quietColor, &HomeManager::OnClickThanksBack, home, 44);
    // One column from 0.3 to 0.7 of a box 1000 wide gives the single button 400 units, centred.
    menuui::PlaceGrid(row, {0.3f, 0.06f}, {0.7f, 0.32f}, 1);
    home->thanksPanel = panel.go;
}

}  // namespace

HomeManager* BuildHomeScreen(Transform* screens) {
    RectTransform* root = UiFactory::CreateRect("HomeGo", screens);
    root->Stretch();
    // Hidden before the controller is added, so its fields are filled in while the screen is
    // inactive.
    root->gameObject->SetActive(false);
    auto* home = root->gameObject->AddComponent<HomeManager>();
    home->seasonScriptable = SeasonScriptable::current();
    BuildProfile(root->transform());
    BuildPlatformHints(home, root->transform());
    // The grids' fractions are measured in this inset rectangle, so its margins keep the buttons
    // off the screen's edges without changing the fractions.
    RectTransform* buttons = UiFactory::CreateRect("Buttons", root->transform());
    buttons->Stretch(30, 20, 30, 0);
    HomeButtons rows = BuildButtons(home, buttons->transform());
    // Has to follow BuildButtons, which creates the button handed over here.
    BuildNewCarShowcase(home, rows.newCar);
    auto* layout = root->gameObject->AddComponent<ResizeLayout>();
    // The lists are copied into the callback because rows is gone once this function returns,
    // while the layout still needs them.
    layout->apply = [rows](glm::vec2 canvas) {
        const bool portrait = ResizeLayout::IsPortrait(canvas);
        const glm::vec2* modes = portrait ? portraitModes : landscapeModes;
        menuui::PlaceGrid(rows.modes, modes[0], modes[1], portrait ? portraitColumns : landscapeColumns);
        menuui::PlaceGrid(rows.small, smallRow[0], smallRow[1],
                          portrait ? portraitSmallColumns : static_cast<int>(rows.small.size()));
    };
    BuildAdPanel(home, root->transform());
    BuildThanksPanel(home, root->transform());
    return home;
}

}  // namespace qv
