/*
 * Lays out the race screen in code and returns pointers to the parts that others must drive. Each
 * helper hangs its widgets on the canvas root and fills its own fields of the RaceScreen, and the
 * order of the helper calls is the stacking order, with later ones on top. Presses go from the
 * buttons to GameTrackUI, or through the clear full-screen field to the steering. Decorative
 * images and labels refuse raycasts so that they never swallow a press meant for something below.
 */
#include "scenes/race/RaceScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "progression/HCTutorial.h"
#include "race/car/FixedTouchField.h"
#include "race/car/GameTrackUI.h"

namespace qv {

namespace {

const glm::vec4 kPanel{0.05f, 0.07f, 0.11f, 0.72f};
const glm::vec4 kBoostBlue{0.15f, 0.75f, 1.0f, 1};
const glm::vec4 kPowerRed{1.0f, 0.32f, 0.2f, 1};
const glm::vec4 kSpinGold{1.0f, 0.8f, 0.2f, 1};

RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }
RectTransform* Rect(Component* c) { return c->gameObject->GetComponent<RectTransform>(); }

// The common base of the screen's wording. Raycasts are turned off because a label lies over its
// button or panel and would otherwise take the press.
Text* Label(const char* name, Transform* parent, const std::string& text, float size, TextAnchor align, bool bold) {
    Text* t = UiFactory::CreateText(name, parent, text, size, align);
    t->bold = bold;
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

// Placed from the bottom right corner, so a negative x moves it inward. The colour's own alpha is
// ignored in favour of 0.85, and the lettering is a fifth of the size: a button of 230 gets text
// of 46. The factory's text is left empty because the label is added here with its shadow.
Button* RoundButton(const char* name, Transform* parent, const char* label, glm::vec4 color, glm::vec2 at, float size) {
    Button* b = UiFactory::CreateButton(name, parent, "", glm::vec4(color.r, color.g, color.b, 0.85f), UiSprite::Circle());
    Rect(b)->Place({1, 0}, at, {size, size});
    Text* t = Label("Label", b->transform(), label, size * 0.2f, TextAnchor::MiddleCenter, true);
    Rect(t)->Stretch();
    return b;
}

// The one-player readouts; a split-screen race hides them, as they speak of one car.
void BuildReadouts(RaceScreen& s, Transform* screen) {
    RectTransform* group = UiFactory::CreateRect("Readouts", screen);
    group->Stretch();
    s.readoutsGo = group->gameObject;
    Transform* root = group->transform();
    Image* placeBox = UiFactory::CreateImage("PlacePanel", root, kPanel, UiSprite::RoundedRect(26));
    placeBox->raycastTarget = false;
    // Anchor and pivot are both the top left corner, so the offset is the gap to the screen's
    // edges: 40 from the left and 40 down.
    Rect(placeBox)->Place({0, 1}, {40, -40}, {300, 150}, {0, 1});
    // Caption and place share the panel, one hanging from the top and the other standing on the
    // bottom. Text sizes 30 and 72 with insets 14 and 12 come to 128 of the panel's 150, so a
    // larger text needs a taller panel.
    Text* caption = Label("Caption", placeBox->transform(), "POSITION", 30, TextAnchor::UpperCenter, true);
    caption->color = {0.65f, 0.75f, 0.9f, 1};
    Rect(caption)->Stretch(0, 0, 0, 14);
    s.placeText = Label("PlaceText", placeBox->transform(), "1 / 6", 72, TextAnchor::LowerCenter, true);
    Rect(s.placeText)->Stretch(0, 12, 0, 0);

    s.speedText = Label("SpeedText", root, "0 KPH", 84, TextAnchor::LowerRight, true);
    s.speedText->color = {1, 1, 1, 1};
    Rect(s.speedText)->Place({1, 0}, {-60, 40}, {520, 110}, {1, 0});
}

// Must run after BuildReadouts, because it passes readoutsGo on to the control panel and would
// otherwise pass null.
void BuildControls(RaceScreen& s, Transform* root) {
    s.controlsGo = UiFactory::CreateRect("Controls", root)->gameObject;
    Rect(s.controlsGo)->Stretch();
    s.trackUi = s.controlsGo->AddComponent<GameTrackUI>();
    GameObject* mobile = UiFactory::CreateRect("MobileControls", s.controlsGo->transform)->gameObject;
    Rect(mobile)->Stretch();
    s.trackUi->mobileControlsGo = mobile;

    // One player: boost with its meter ring and power play, bottom right. Spin has no effect on
    // a car, so its button is built (code may still raise the spin event) but never shown.
    GameObject* single = UiFactory::CreateRect("SinglePlayer", mobile->transform)->gameObject;
    Rect(single)->Stretch();
    Button* boost = s.boostButton = RoundButton("BoostButton", single->transform, "BOOST", kBoostBlue, {-200, 330}, 230);
    // The meter's empty track under its fill, so a part-full meter reads as a part of a ring.
    Image* track = UiFactory::CreateImage("BoostMeterTrack", boost->transform(), {0.02f, 0.1f, 0.18f, 0.55f}, UiSprite::Circle(14));
    track->raycastTarget = false;
    // Negative insets push the ring out past the button's edge: 16 on each side of 230 makes it
    // 262 across. The fill below uses the same insets and sprite, so the two lie exactly on each
    // other.
    Rect(track)->Stretch(-16, -16, -16, -16);
    s.boostFillImg = UiFactory::CreateImage("BoostMeter", boost->transform(), {1, 1, 1, 0.95f}, UiSprite::Circle(14));
    s.boostFillImg->raycastTarget = false;
    s.boostFillImg->fillMethod = FillMethod::Radial360;
    // Starts empty; the race manager is given this image and drives the amount.
    s.boostFillImg->fillAmount = 0;
    Rect(s.boostFillImg)->Stretch(-16, -16, -16, -16);
    Button* power = s.powerPlayButton = RoundButton("PowerPlayButton", single->transform, "POWER", kPowerRed, {-440, 230}, 180);
    Button* spin = RoundButton("SpinButton", single->transform, "SPIN", kSpinGold, {-390, 430}, 130);
    // Captures the GameTrackUI pointer by value and not the RaceScreen, which is a local of
    // BuildRaceScreen and may be gone by the time a button is pressed.
    boost->onClick.AddListener([ui = s.trackUi] { ui->OnClickBoost(); });
    power->onClick.AddListener([ui = s.trackUi] { ui->OnClickPowerPlay(); });
    spin->onClick.AddListener([ui = s.trackUi] { ui->OnClickSpin(); });
    spin->gameObject->SetActive(false);

    // Two players: each half of the screen has its turn buttons and actions.
    GameObject* split = UiFactory::CreateRect("SplitScreen", mobile->transform)->gameObject;
    Rect(split)->Stretch();
    for (int player = 1; player <= 2; ++player) {
        // Measured up from the bottom of the screen. With the 180 added below, the first player's
        // buttons sit at 800 and the second's at 280, matching the upper and lower camera views.
        const float y = player == 1 ? 620.0f : 100.0f;
        GameTrackUI* ui = s.trackUi;
        Button* left = UiFactory::CreateButton(player == 1 ? "Left1" : "Left2", split->transform, "<", kPanel, UiSprite::RoundedRect(30));
        Rect(left)->Place({0, 0}, {150, y + 180}, {200, 200});
        Button* right = UiFactory::CreateButton(player == 1 ? "Right1" : "Right2", split->transform, ">", kPanel, UiSprite::RoundedRect(30));
        Rect(right)->Place({0, 0}, {380, y + 180}, {200, 200});
        Button* b = RoundButton(player == 1 ? "Boost1" : "Boost2", split->transform, "BOOST", kBoostBlue, {-180, y + 180}, 180);
        Button* p = RoundButton(player == 1 ? "Power1" : "Power2", split->transform, "POWER", kPowerRed, {-390, y + 180}, 150);
        if (player == 1) {
            // Turning lasts as long as the press, so it needs both down and up, while boost and
            // power act on a click. True stands for left. The release carries no direction, so
            // letting go of either button ends the turn.
            left->onPointerDown.AddListener([ui](int) { ui->OnTouchTurnDown(true); });
            right->onPointerDown.AddListener([ui](int) { ui->OnTouchTurnDown(false); });
            left->onPointerUp.AddListener([ui](int) { ui->OnTouchTurnUp(); });
            right->onPointerUp.AddListener([ui](int) { ui->OnTouchTurnUp(); });
            b->onClick.AddListener([ui] { ui->OnClickBoost(); });
            p->onClick.AddListener([ui] { ui->OnClickPowerPlay(); });
        } else {
            // The same wiring through the second player's own handlers, which keeps the two cars'
            // inputs apart.
            left->onPointerDown.AddListener([ui](int) { ui->OnTouchTurnDown2(true); });
            right->onPointerDown.AddListener([ui](int) { ui->OnTouchTurnDown2(false); });
            left->onPointerUp.AddListener([ui](int) { ui->OnTouchTurnUp2(); });
            right->onPointerUp.AddListener([ui](int) { ui->OnTouchTurnUp2(); });
            b->onClick.AddListener([ui] { ui->OnClickBoost2(); });
            p->onClick.AddListener([ui] { ui->OnClickPowerPlay2(); });
        }
    }
    // Both button sets are left active here and handed over as a list, the one-player set first.
    s.trackUi->mobileControlGameModeBtnsGo = {single, split};
    s.trackUi->nonSplitScreenGo = s.readoutsGo;
}

// The letterbox of camera moves, under the readouts so that they stay whole on top of it.
void BuildCinematicBars(RaceScreen& s, Transform* root) {
    s.cinematicGo = UiFactory::CreateRect("CinematicBars", root)->gameObject;
    Rect(s.cinematicGo)->Stretch();
    // The same value is used for anchor and pivot, which keeps each bar inside the screen: at 0 it
    // rises 130 from the bottom edge, at 1 it hangs 130 from the top.
    for (float anchorY : {0.0f, 1.0f}) {
        Image* bar = UiFactory::CreateImage("Bar", s.cinematicGo->transform, {0, 0, 0, 1});
        bar->raycastTarget = false;
        Rect(bar)->Place({0.5f, anchorY}, {0, 0}, {1920, 130}, {0.5f, anchorY});
    }
}

void BuildFinishOverlay(RaceScreen& s, Transform* root) {
    s.FCUIGo = UiFactory::CreateRect("FinishOverlay", root)->gameObject;
    Rect(s.FCUIGo)->Stretch();
    Image* band = UiFactory::CreateImage("Band", s.FCUIGo->transform, {0.02f, 0.02f, 0.04f, 0.7f});
    band->raycastTarget = false;
    // Set 120 above the middle, so the band, 220 high, leaves the exact centre of the screen clear
    // by 10.
    Rect(band)->Place({0.5f, 0.5f}, {0, 120}, {1920, 220});
    Text* finish = Label("FinishText", band->transform(), "FINISH", 150, TextAnchor::MiddleCenter, true);
    finish->color = {1.0f, 0.85f, 0.2f, 1};
    Rect(finish)->Stretch();
}

// The back button leaves the race at once, so it reads as a way out (an arrow and the place it
// goes to), never as a pause.
void BuildBackButton(RaceScreen& s, Transform* root) {
    s.backButton = UiFactory::CreateButton("BackButton", root, "", kPanel, UiSprite::RoundedRect(30));
    // Created after the finish overlay and so drawn above it, which keeps the way out in view at
    // the end of a race.
    Rect(s.backButton)->Place({1, 1}, {-40, -40}, {250, 100}, {1, 1});
    Text* arrow = Label("Arrow", s.backButton->transform(), "\u2190", 64, TextAnchor::MiddleLeft, true);
    Rect(arrow)->Stretch(26, 0, 0, 8);
    Text* menu = Label("Text", s.backButton->transform(), "MENU", 36, TextAnchor::MiddleRight, true);
    Rect(menu)->Stretch(0, 0, 28, 0);
}

void BuildTutorialPanel(RaceScreen& s, Transform* root) {
    s.tutorialRoot = UiFactory::CreateRect("TutorialPrompts", root)->transform();
    Rect(s.tutorialRoot->gameObject)->Stretch();
    s.homeButton = UiFactory::CreateButton("HomeButton", root, "DONE", {0.2f, 0.8f, 0.45f, 0.9f}, UiSprite::RoundedRect(30));
    // Stands beside the back button, which is 250 wide and starts 40 from the edge, so it ends at
    // 290. An offset of 310 leaves a gap of 20; widening the back button means moving this one
    // too.
    Rect(s.homeButton)->Place({1, 1}, {-310, -40}, {150, 100}, {1, 1});
}

// The first level's hint over the steering field. It lets every press through to the field
// below, which hides it while a finger is down.
void BuildSteerHint(Transform* root, FixedTouchField* field) {
    RectTransform* hint = UiFactory::CreateRect("SteerHint", root);
    hint->Place({0.5f, 0.7f}, {0, 0}, {900, 200});  // over the road ahead, clear of the car
    auto* group = hint->gameObject->AddComponent<FadeGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    Image* back = UiFactory::CreateImage("Back", hint->transform(), {0, 0, 0, 0.55f}, UiSprite::RoundedRect(30));
    back->rectTransform()->Stretch();
    Text* text = Label("HintText", hint->transform(), "DRAG LEFT AND RIGHT ANYWHERE TO STEER", 48,
                       TextAnchor::MiddleCenter, true);
    text->rectTransform()->Stretch(20, 10, 20, 10);
    auto* tutorial = hint->gameObject->AddComponent<HCTutorial>();
    // The hint needs both ends: the field to learn of a touch, and the group to fade the panel and
    // its text as one.
    tutorial->touchField = field;
    tutorial->tutorialCG = group;
}

}  // namespace

RaceScreen BuildRaceScreen(bool tutorial) {
    RaceScreen s;
    Canvas* canvas = UiFactory::CreateCanvas("RaceScreen");
    s.canvas = canvas->gameObject;
    Transform* root = canvas->transform();
    // The steering field lies under everything else, so buttons take their own presses.
    Image* field = UiFactory::CreateImage("TouchField", root, {0, 0, 0, 0});
    // Wholly transparent, yet left as a raycast target unlike the decorative images, since
    // catching drags over the full screen is its whole purpose.
    Rect(field)->Stretch();
    s.touchField = field->gameObject->AddComponent<FixedTouchField>();
    BuildCinematicBars(s, root);
    BuildReadouts(s, root);
    BuildControls(s, root);
    BuildFinishOverlay(s, root);
    BuildBackButton(s, root);
    // Only here do tutorialRoot and homeButton get a value. In other races they stay null, so
    // users of homeButton have to test it first.
    if (tutorial) BuildTutorialPanel(s, root);
    // The tutorial race has prompts of its own.
    if (!tutorial) BuildSteerHint(root, s.touchField);
    return s;
}

// Works only on a screen built with tutorial set, as the panel hangs on tutorialRoot. The text
// starts empty for the caller to fill, and pointer stays null when there is no button to teach.
TutorialPrompt BuildTutorialPrompt(const RaceScreen& screen, const std::string& name, Button* pointAt) {
    TutorialPrompt prompt;
    Image* panel = UiFactory::CreateImage(name, screen.tutorialRoot, kPanel, UiSprite::RoundedRect(30));
    panel->raycastTarget = false;
    Rect(panel)->Place({0.5f, 1}, {0, -200}, {1300, 170}, {0.5f, 1});
    prompt.panel = panel->gameObject;
    prompt.text = Label("PromptText", panel->transform(), "", 52, TextAnchor::MiddleCenter, true);
    prompt.text->color = {1.0f, 0.9f, 0.35f, 1};
    Rect(prompt.text)->Stretch(30, 10, 30, 10);
    if (pointAt) {
        // The ring is a child of the button, so it follows the button's place and size: insets of
        // -40 make it 260 across round a button of 180. As it does not sit under the panel, hiding
        // the panel leaves it showing, and the two must be switched separately.
        Image* ring = UiFactory::CreateImage(name + "Pointer", pointAt->transform(), {1.0f, 0.9f, 0.2f, 1}, UiSprite::Circle(18));
        ring->raycastTarget = false;
        Rect(ring)->Stretch(-40, -40, -40, -40);
        prompt.pointer = ring->gameObject;
    }
    return prompt;
}

}  // namespace qv
