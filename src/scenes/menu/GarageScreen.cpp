/*
 * Builds the garage screen: four panels that share one area, the two arrows that step through
 * cars, a hint, and the 3D stage with its car and camera. Only the root, the GarageManager and the
 * back button are made at once; BuildContents makes the rest later. Each panel has its own
 * component, which takes that panel's button presses and points back to the manager, and the
 * manager holds the panel objects. The stage is built last because it needs the customise
 * selector, which in turn receives the stage's turntable and camera parts. A ResizeLayout callback
 * places the panels and arrows for the screen's shape.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/GarageManager.h"
#include "frontend/GarageModifierButton.h"
#include "frontend/GarageModifierGo.h"
#include "frontend/GaragePaintGo.h"
#include "frontend/GarageStatsGo.h"
#include "garage/GarageAssets.h"
#include "scenes/menu/GarageStage.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {

using menuui::MenuButton;
using menuui::PlaceGrid;
using menuui::PlaceIn;
using menuui::Rect;

constexpr float panelCorner = 26;
constexpr int modifierSlots = 11;      // the longest part list (10) and the empty slot 0
constexpr int fallbackPresets = 12;    // preset buttons when the colours are not loaded yet
constexpr glm::vec4 barBack{0.16f, 0.19f, 0.27f, 1};
constexpr glm::vec4 barFill{0.98f, 0.62f, 0.16f, 1};
constexpr glm::vec4 arrowColor{0.13f, 0.45f, 0.85f, 0.9f};

// Where the panels and arrows sit, as fractions of the screen's body: beside the car in
// landscape, under it in portrait.
struct Placing {
    // Each pair is a rectangle's lower left and upper right corner, from 0 to 1.
    glm::vec2 panelFrom, panelTo;
    glm::vec2 prevFrom, prevTo;
    glm::vec2 nextFrom, nextTo;
};
// The panel takes the left 36% and the arrows stand at 0.38 to 0.44 and 0.94 to 1, which leaves
// the width from 0.44 to 0.94 between them for the car.
constexpr Placing landscape{{0.0f, 0.0f}, {0.36f, 1.0f}, {0.38f, 0.42f}, {0.44f, 0.58f}, {0.94f, 0.42f}, {1.0f, 0.58f}};
constexpr Placing portrait{{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.64f}, {0.12f, 0.74f}, {0.88f, 0.64f}, {1.0f, 0.74f}};

// Makes a button whose press calls a member function on owner. The lambda keeps the raw pointer,
// so owner must live as long as the button can be pressed. Owner is deduced from both the pointer
// and the handler, so the handler must be declared in exactly the owner's class, not in a base of
// it.
template <class Owner>
Button* Add(const char* name, Transform* parent, const std::string& label, glm::vec4 color, Owner* owner,
            void (Owner::*handler)(), float fontSize = 40) {
    Button* b = MenuButton(name, parent, label, color, fontSize);
    b->onClick.AddListener([owner, handler] { (owner->*handler)(); });
    return b;
}

RectTransform* Panel(const char* name, Transform* body) {
    Image* panel = UiFactory::CreateImage(name, body, menuui::panelColor, UiSprite::RoundedRect(panelCorner));
    panel->color.a = 0.88f;
    // Panels start switched off because they share one rectangle and would cover each other. Their
    // children are built while they are inactive, which matters to any search among them.
    panel->gameObject->SetActive(false);
    return panel->rectTransform();
}

Image* Bar(const char* name, Transform* parent, glm::vec2 from, glm::vec2 to) {
    Image* back = UiFactory::CreateImage(name, parent, barBack, UiSprite::RoundedRect(10));
    PlaceIn(back->rectTransform(), from, to);
    Image* fill = UiFactory::CreateImage("Fill", back->transform(), barFill, UiSprite::RoundedRect(10));
    fill->rectTransform()->Stretch();
    fill->fillMethod = FillMethod::Horizontal;
    // Returns the fill and not the track, since the fill is the part that shows the figure.
    return fill;
}

// One figure: its caption and number on a line, its bar under them.
void Figure(Transform* panel, const char* name, const char* caption, float top, Text*& text, Image*& bar) {
    // All heights are fractions of the panel, measured down from top. With top = 0.84 the caption
    // and number reach down to about 0.78 and the bar runs from about 0.772 to 0.741. Callers step
    // top by 0.13, so the next row starts at 0.71, clear of this bar.
    constexpr float rowHeight = 0.11f;
    Text* c = menuui::Label(std::string(name) + "Caption", panel, caption, 32, TextAnchor::MiddleLeft);
    c->color = menuui::captionColor;
    PlaceIn(c->rectTransform(), {0.06f, top - rowHeight * 0.55f}, {0.6f, top});
    // text and bar are references to the caller's pointers, so these assignments fill the
    // manager's fields directly.
    text = menuui::Label(std::string(name) + "Text", panel, "", 36, TextAnchor::MiddleRight);
    PlaceIn(text->rectTransform(), {0.5f, top - rowHeight * 0.55f}, {0.94f, top});
    bar = Bar((std::string(name) + "Bar").c_str(), panel, {0.06f, top - rowHeight * 0.9f}, {0.94f, top - rowHeight * 0.62f});
}

// Ownership is split: the car's name, figures and customise button are recorded on the manager,
// while the vote button and the press handlers belong to GarageStatsGo.
GarageStatsGo* BuildStats(GarageManager* g, Transform* body) {
    RectTransform* panel = Panel("StatsGo", body);
    Transform* p = panel->transform();
    auto* stats = panel->gameObject->AddComponent<GarageStatsGo>();
    stats->garageManager = g;
    g->statsGo = panel->gameObject;
    g->carNameText = menuui::Label("CarNameText", p, "", 56);
    PlaceIn(g->carNameText->rectTransform(), {0.05f, 0.86f}, {0.95f, 0.98f});
    Figure(p, "MaxSpeed", "TOP SPEED", 0.84f, g->maxSpeedText, g->maxSpeedFillBar);
    Figure(p, "Acceleration", "0-100", 0.71f, g->accelerationText, g->accelerationFillBar);
    Figure(p, "Nitro", "NITRO", 0.58f, g->nitroText, g->nitroFillBar);
    Figure(p, "Handling", "HANDLING", 0.45f, g->handlingText, g->handlingFillBar);
    Button* customize = Add("CustomizeButton", p, "CUSTOMISE", menuui::accentColor, stats, &GarageStatsGo::OnClickCustomize, 44);
    PlaceIn(Rect(customize->gameObject), {0.04f, 0.17f}, {0.64f, 0.32f}, 6);
    g->customizeBtnGo = customize->gameObject;
    Button* vote = Add("VoteButton", p, "VOTE", menuui::modeColor, stats, &GarageStatsGo::OnClickVote, 40);
    PlaceIn(Rect(vote->gameObject), {0.66f, 0.17f}, {0.96f, 0.32f}, 6);
    stats->voteGo = vote->gameObject;
    std::vector<RectTransform*> links = {
        Rect(Add("FollowInstaButton", p, "FOLLOW", menuui::quietColor, stats, &GarageStatsGo::OnClickFollowInsta, 30)->gameObject),
        Rect(Add("FollowYoutubeButton", p, "SUBSCRIBE", menuui::quietColor, stats, &GarageStatsGo::OnClickFollowYoutube, 30)->gameObject)};
    PlaceGrid(links, {0.02f, 0.02f}, {0.98f, 0.15f}, 2);
    return stats;
}

struct OptionButton {
    const char* name;
    const char* label;
};
// The position in this list is the option number passed to OnClickCustomizeOption, and the stage's
// close-ups use the same numbering: 0 is paint, 1 head lights, 7 roof vent. Reordering it means
// reordering the close-ups too. The size comes from optionCount, so more entries than that will
// not compile, while missing ones would be left with null names.
constexpr std::array<OptionButton, GarageCustomizeSelectorGo::optionCount> optionButtons = {{
    {"PaintButton", "PAINT"},       {"HeadLightsButton", "HEAD LIGHTS"}, {"RearLightsButton", "REAR LIGHTS"},
    {"TopBodyButton", "TOP BODY"},  {"SpoilerButton", "SPOILER"},        {"WheelsButton", "WHEELS"},
    {"RimsButton", "RIMS"},         {"RoofVentButton", "ROOF VENT"},
}};

// Returns the selector because BuildGarageStage fills its camera poses and BuildContents gives it
// the stage's moving parts.
GarageCustomizeSelectorGo* BuildSelectorPanel(GarageManager* g, Transform* body) {
    RectTransform* panel = Panel("CustomizeSelectorGo", body);
    Transform* p = panel->transform();
    auto* selector = panel->gameObject->AddComponent<GarageCustomizeSelectorGo>();
    selector->garageManager = g;
    g->customizeSelectorGo = panel->gameObject;
    g->garageCustomizeSelector = selector;
    std::vector<RectTransform*> cells;
    for (size_t k = 0; k < optionButtons.size(); ++k) {
        Button* b = MenuButton(optionButtons[k].name, p, optionButtons[k].label,
                               k == 0 ? menuui::accentColor : menuui::modeColor, 34);
        // A copy for each button, so each press sends its own number.
        const int option = static_cast<int>(k);
        b->onClick.AddListener([selector, option] { selector->OnClickCustomizeOption(option); });
        cells.push_back(Rect(b->gameObject));
    }
    PlaceGrid(cells, {0.03f, 0.17f}, {0.97f, 0.98f}, 2);
    Button* back = Add("BackButton", p, "BACK", menuui::quietColor, selector, &GarageCustomizeSelectorGo::OnClickBack);
    PlaceIn(Rect(back->gameObject), {0.25f, 0.02f}, {0.75f, 0.15f}, 6);
    return selector;
}

Slider* ColourSlider(const char* name, const char* caption, Transform* p, float top, glm::vec4 color,
                     GaragePaintGo* paint) {
    Text* c = menuui::Label(std::string(name) + "Caption", p, caption, 32, TextAnchor::MiddleLeft);
    PlaceIn(c->rectTransform(), {0.05f, top - 0.09f}, {0.16f, top});
    Slider* s = UiFactory::CreateSlider(name, p, {400, 40}, barBack, color, {1, 1, 1, 1});
    PlaceIn(Rect(s->gameObject), {0.18f, top - 0.08f}, {0.95f, top - 0.01f});
    // The range is set before the value, so that the starting 1 is the top of the range.
    s->minValue = 0;
    s->maxValue = 1;
    // The value is set without notice and the listener is added afterwards, so building the panel
    // does not call OnSliderValueChange before paint holds all three sliders.
    s->SetValueWithoutNotify(1);
    // The new value is dropped and the handler gets no argument, so the same call serves red,
    // green and blue.
    s->onValueChanged.AddListener([paint](float) { paint->OnSliderValueChange(); });
    return s;
}

void BuildPaint(GarageManager* g, Transform* body) {
    RectTransform* panel = Panel("PaintGo", body);
    Transform* p = panel->transform();
    auto* paint = panel->gameObject->AddComponent<GaragePaintGo>();
    paint->garageManager = g;
    g->paintGo = panel->gameObject;
    // The pointer is tested before the list is read, so missing assets and an empty list both lead
    // to the fallback. The result is at least 1, and it is fixed when the panel is built.
    const int presets = GarageAssets::instance && !GarageAssets::instance->presetCarColors.empty()
                            ? static_cast<int>(GarageAssets::instance->presetCarColors.size())
                            : fallbackPresets;
    std::vector<RectTransform*> swatches;
    for (int k = 0; k < presets; ++k) {
        Button* b = UiFactory::CreateButton("Preset" + std::to_string(k), p, "", {1, 1, 1, 1}, UiSprite::RoundedRect(16));
        b->onClick.AddListener([paint, k] { paint->OnClickPresetColors(k); });
        // Images are stored in preset order, so colorImgs[k] belongs to the button that sends k.
        // The buttons themselves start white.
        paint->colorImgs.push_back(b->GetComponent<Image>());
        swatches.push_back(Rect(b->gameObject));
    }
    // Rounding up keeps the swatches to two rows: 12 presets give 6 columns, and 13 give 7 columns
    // with 6 in the second row.
    PlaceGrid(swatches, {0.03f, 0.66f}, {0.97f, 0.98f}, (presets + 1) / 2);
    // The sliders' rows are 0.09 high and 0.1 apart. The last ends at 0.34, just above the finish
    // buttons, which begin at 0.32.
    paint->rSlider = ColourSlider("RedSlider", "R", p, 0.63f, {0.9f, 0.15f, 0.12f, 1}, paint);
    paint->gSlider = ColourSlider("GreenSlider", "G", p, 0.53f, {0.15f, 0.8f, 0.25f, 1}, paint);
    paint->bSlider = ColourSlider("BlueSlider", "B", p, 0.43f, {0.2f, 0.4f, 0.95f, 1}, paint);
    const std::array<const char*, 3> finishNames = {"GlossButton", "MatteButton", "MetallicButton"};
    const std::array<const char*, 3> finishLabels = {"GLOSS", "MATTE", "METALLIC"};
    std::vector<RectTransform*> finishes;
    // k is the finish number given to OnClickMaterial: 0 gloss, 1 matte, 2 metallic. Names, labels
    // and numbers must keep the same order.
    for (int k = 0; k < 3; ++k) {
        Button* b = MenuButton(finishNames[k], p, finishLabels[k], menuui::modeColor, 34);
        b->onClick.AddListener([paint, k] { paint->OnClickMaterial(k); });
        finishes.push_back(Rect(b->gameObject));
    }
    PlaceGrid(finishes, {0.03f, 0.18f}, {0.97f, 0.32f}, 3);
    Button* back = Add("BackButton", p, "BACK", menuui::quietColor, paint, &GaragePaintGo::OnClickBack);
    PlaceIn(Rect(back->gameObject), {0.25f, 0.02f}, {0.75f, 0.15f}, 6);
}

void BuildModifier(GarageManager* g, Transform* body) {
    RectTransform* panel = Panel("ModifierGo", body);
    Transform* p = panel->transform();
    auto* modifier = panel->gameObject->AddComponent<GarageModifierGo>();
    modifier->garageManager = g;
    g->modifierGo = panel->gameObject;
    std::vector<RectTransform*> cells;
    // The slots start with empty labels and are shared by the different part lists, so their
    // number follows the longest list and not the car.
    for (int k = 0; k < modifierSlots; ++k) {
        Button* b = MenuButton("Slot" + std::to_string(k), p, "", menuui::modeColor, 40);
        auto* slot = b->gameObject->AddComponent<GarageModifierButton>();
        slot->garageModifierGo = modifier;
        // The label is the button's own text. The panel is inactive at this point, so the search
        // is asked with true to include inactive objects; without that the label could be missed.
        slot->label = b->gameObject->GetComponentInChildren<Text>(true);
        b->onClick.AddListener([slot] { slot->OnClickSelectModifier(); });
        // Added in slot order, so the index in the list is the slot number.
        modifier->garageModifierButtons.push_back(slot);
        cells.push_back(Rect(b->gameObject));
    }
    // Slot 0 only serves the spoilers and roof vents, so it leads the grid.
    PlaceGrid(cells, {0.03f, 0.18f}, {0.97f, 0.98f}, 4);
    Button* back = Add("BackButton", p, "BACK", menuui::quietColor, modifier, &GarageModifierGo::OnClickBack);
    PlaceIn(Rect(back->gameObject), {0.25f, 0.02f}, {0.75f, 0.15f}, 6);
}

struct Arrows {
    RectTransform* prev;
    RectTransform* next;
};

// The arrows are children of the body and not of a panel, so switching panels does not hide them.
// The manager gets their objects to show or hide, and the layout gets their rectangles.
Arrows BuildArrows(GarageManager* g, Transform* body) {
    Button* prev = Add("PrevButton", body, "<", arrowColor, g, &GarageManager::OnClickPrev, 72);
    Button* next = Add("NextButton", body, ">", arrowColor, g, &GarageManager::OnClickNext, 72);
    g->prevBtnGo = prev->gameObject;
    g->nextBtnGo = next->gameObject;
    return {Rect(prev->gameObject), Rect(next->gameObject)};
}

void BuildPhoneHint(GarageManager* g, Transform* body) {
    Text* hint = menuui::Label("MobileGo", body, "TAP THE ARROWS TO SEE EVERY CAR", 28, TextAnchor::LowerRight);
    hint->color = menuui::captionColor;
    PlaceIn(hint->rectTransform(), {0.5f, 0.0f}, {1.0f, 0.06f});
    // Recorded in the manager's list of mobile objects, through which it can be shown or hidden
    // apart from the panels.
    g->mobileGos.push_back(hint->gameObject);
}

void LayOut(GameObject* root, const std::vector<RectTransform*>& panels, Arrows arrows) {
    auto* layout = root->AddComponent<ResizeLayout>();
    // Panels and arrows are captured by value because the callback runs after this function has
    // returned. What they point to must last as long as the layout does.
    layout->apply = [panels, arrows](glm::vec2 canvas) {
        const Placing& at = ResizeLayout::IsPortrait(canvas) ? portrait : landscape;
        // Every panel is placed, active or not, so a panel that is opened later already fits the
        // current shape.
        for (RectTransform* panel : panels) PlaceIn(panel, at.panelFrom, at.panelTo);
        PlaceIn(arrows.prev, at.prevFrom, at.prevTo);
        PlaceIn(arrows.next, at.nextFrom, at.nextTo);
    };
}

// The panels, and the stage with its car, made when the garage first shows.
void BuildContents(GarageManager* g, const menuui::ScreenRoot& screen, Canvas* canvas) {
    GarageStatsGo* stats = BuildStats(g, screen.body);
    GarageCustomizeSelectorGo* selector = BuildSelectorPanel(g, screen.body);
    BuildPaint(g, screen.body);
    BuildModifier(g, screen.body);
    const Arrows arrows = BuildArrows(g, screen.body);
    BuildPhoneHint(g, screen.body);
    // Reads the panel objects from the manager, so it has to follow the four builders that set
    // them.
    LayOut(screen.go, {Rect(stats->gameObject), Rect(g->customizeSelectorGo), Rect(g->paintGo), Rect(g->modifierGo)},
           arrows);

    // The stage's root is made without a parent, so it is not hidden along with the screen. The
    // manager gets it as garageStage to switch it on and off; it starts inactive.
    GarageStageParts stage = BuildGarageStage(g, selector, canvas);
    g->garageStage = stage.root;
    g->carAnim = stage.carAnim;
    // These parts exist only once the stage is built, so the selector goes without them until
    // here.
    selector->rotator = stage.rotator;
    selector->rotatePlatform = stage.platform;
    selector->camTransform = stage.camera;
    selector->camMove = stage.camMove;
}

}  // namespace

menuui::ScreenRoot BuildGarageScreen(Transform* screens) {
    menuui::ScreenRoot screen = menuui::BuildScreenRoot("GarageGo", screens, "GARAGE");
    auto* g = screen.go->AddComponent<GarageManager>();
    screen.backButton->onClick.AddListener([g] { g->OnClickBack(); });
    // Looked up from screens and its parents and passed on, because the stage's camera stands
    // outside the canvas yet its ResizeLayout needs one to follow the screen's shape.
    Canvas* canvas = screens->gameObject->GetComponentInParent<Canvas>();
    // The manager is added before this, so it exists while its panels and stage are still unset.
    screen.go->transform->MakeChildrenLater([g, screen, canvas] { BuildContents(g, screen, canvas); });
    return screen;
}

}  // namespace qv
