/*
 * Builds the settings screen as a hidden root carrying its manager and its layout, and hands the
 * making of the controls to a callback on the root's transform. That callback makes two column
 * panels, fills each with five rows and adds the title, back button and version text. A row yields
 * the area for its controls, into which a slider or a few equal buttons are put. Builders store
 * the controls in the manager's fields and connect events to its handlers, so the manager is the
 * state they share. The layout positions the two columns once both exist.
 */
#include "scenes/menu/SettingsScreen.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/SettingsManager.h"
#include "scenes/menu/SettingsLayout.h"
#include "state/SettingsRanges.h"

namespace qv {

namespace {

// Both columns use row indexes 0 to 4. A row at index 5 would start 560 units down, right at the
// column's bottom edge, so another row needs a larger count here, which makes the rows lower.
constexpr int rowsPerColumn = 5;
constexpr float rowHeight = SettingsLayout::columnHeight / rowsPerColumn;
constexpr float labelWidth = 300;
// What the caption leaves, less 20 units at the right edge: 780 - 300 - 20 = 460.
constexpr float controlWidth = SettingsLayout::columnWidth - labelWidth - 20;
// Has to stay below the row height of 560 / 5 = 112; at 84, a centred control keeps 14 units free
// above and below.
constexpr float controlHeight = 84;
constexpr float buttonGap = 10;

const glm::vec4 kBackdrop{0.03f, 0.04f, 0.08f, 0.97f};
const glm::vec4 kPanel{0.1f, 0.12f, 0.19f, 0.95f};
const glm::vec4 kTrack{0.2f, 0.23f, 0.3f, 1};
const glm::vec4 kFill{0.15f, 0.75f, 1.0f, 1};
const glm::vec4 kHandle{1, 1, 1, 1};
const glm::vec4 kLinkBlue{0.15f, 0.5f, 0.85f, 1};
const glm::vec4 kCaption{0.65f, 0.75f, 0.9f, 1};

// A label's position is the level number passed to OnQualityChange, so reordering the labels
// changes what the buttons select.
const std::array<const char*, 5> qualityLabels{"LOW", "MED", "HIGH", "HD", "UHD"};

RectTransform* Rect(Component* c) { return c->gameObject->GetComponent<RectTransform>(); }

Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, TextAnchor align) {
    Text* t = UiFactory::CreateText(name, parent, text, size, align);
    t->bold = true;
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

// Row `index` of a column, from the top: its caption on the left, its controls' area returned.
Transform* Row(Transform* column, int index, const std::string& name, const std::string& caption) {
    // Rows hang from the column's top left corner and step downwards, which is why y is negative:
    // row 2 starts at -224.
    RectTransform* row = UiFactory::CreateRect(name, column);
    row->Place({0, 1}, {0, -rowHeight * static_cast<float>(index)}, {SettingsLayout::columnWidth, rowHeight}, {0, 1});
    Text* text = Label("Caption", row->transform(), caption, 31, TextAnchor::MiddleLeft);
    text->color = kCaption;
    // The caption runs from x = 30 to 300, exactly where the controls' area begins (780 - 20 -
    // 460), so the two meet without overlapping.
    Rect(text)->Place({0, 0.5f}, {30, 0}, {labelWidth - 30, rowHeight}, {0, 0.5f});
    RectTransform* controls = UiFactory::CreateRect("Controls", row->transform());
    controls->Place({1, 0.5f}, {-20, 0}, {controlWidth, controlHeight}, {1, 0.5f});
    return controls->transform();
}

Slider* RowSlider(Transform* controls, const std::string& name, float low, float high) {
    Slider* s = UiFactory::CreateSlider(name, controls, {controlWidth, controlHeight * 0.7f}, kTrack, kFill, kHandle);
    s->minValue = low;
    s->maxValue = high;
    Rect(s)->Place({0.5f, 0.5f}, {0, 0}, {controlWidth, controlHeight * 0.7f});
    return s;
}

// `count` buttons sharing the row's width; returns button `index`.
Button* RowButton(Transform* controls, const std::string& name, const std::string& label, int index, int count,
                  glm::vec4 color) {
    // The gaps come off before the width is shared. Five buttons get (460 - 40) / 5 = 84 units
    // each and two get (460 - 10) / 2 = 225, so the second of two starts at x = 235. `count` must
    // be at least 1.
    const float width = (controlWidth - buttonGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    Button* b = UiFactory::CreateButton(name, controls, label, color, UiSprite::RoundedRect(20));
    Rect(b)->Place({0, 0.5f}, {(width + buttonGap) * static_cast<float>(index), 0}, {width, controlHeight}, {0, 0.5f});
    if (Text* text = b->gameObject->GetComponentInChildren<Text>(true)) {
        // Five buttons to a row are only 84 units wide, so their labels take the smaller size.
        text->fontSize = count > 3 ? 28 : 32;
        text->bold = true;
    }
    return b;
}

Image* ImageOf(Button* b) { return b->gameObject->GetComponent<Image>(); }
Text* TextOf(Button* b) { return b->gameObject->GetComponentInChildren<Text>(true); }

// Only creates the panel; its place and size come from SettingsLayout, once both columns are
// assigned.
RectTransform* Column(const std::string& name, Transform* parent) {
    Image* panel = UiFactory::CreateImage(name, parent, kPanel, UiSprite::RoundedRect(30));
    return Rect(panel);
}

// The lambdas here hold `m` by reference, so the manager has to live as long as the controls; it
// sits on the root above them.
void BuildSoundColumn(SettingsManager& m, Transform* column) {
    m.volSlider = RowSlider(Row(column, 0, "SoundRow", "SOUND"), "VolSlider", SettingsRanges::volumeMin,
                            SettingsRanges::volumeMax);
    // The slider's new value is dropped, as the handler takes no argument.
    m.volSlider->onValueChanged.AddListener([&m](float) { m.OnVolSliderValueChange(); });
    m.musicSlider = RowSlider(Row(column, 1, "MusicRow", "MUSIC"), "MusicSlider", SettingsRanges::volumeMin,
                              SettingsRanges::volumeMax);
    m.musicSlider->onValueChanged.AddListener([&m](float) { m.OnMusicVolSliderValueChange(); });
    Transform* quality = Row(column, 2, "QualityRow", "QUALITY");
    for (int level = 0; level < static_cast<int>(qualityLabels.size()); ++level) {
        Button* b = RowButton(quality, "Quality" + std::to_string(level), qualityLabels[static_cast<size_t>(level)],
                              level, static_cast<int>(qualityLabels.size()), m.onOffColors[0]);
        m.qualityImgs[static_cast<size_t>(level)] = ImageOf(b);
        // `level` is captured by value so that each button keeps its own number after the loop
        // moves on.
        b->onClick.AddListener([&m, level] { m.OnQualityChange(level); });
    }
    m.accSlider = RowSlider(Row(column, 3, "TiltSensitivityRow", "TILT SENSITIVITY"), "AccSlider",
                            SettingsRanges::accSensitivityMin, SettingsRanges::accSensitivityMax);
    m.accSlider->onValueChanged.AddListener([&m](float) { m.OnAccSliderValueChange(); });
    Transform* steering = Row(column, 4, "SteeringRow", "STEERING");
    Button* tilt = RowButton(steering, "Tilt", "TILT", 0, 2, m.onOffColors[0]);
    Button* touch = RowButton(steering, "Touch", "TOUCH", 1, 2, m.onOffColors[0]);
    m.tiltControlImg = ImageOf(tilt);
    m.touchControlImg = ImageOf(touch);
    // The argument tells the two steering modes apart: 0 for tilt, 1 for touch.
    tilt->onClick.AddListener([&m] { m.OnClickMobileControlType(0); });
    touch->onClick.AddListener([&m] { m.OnClickMobileControlType(1); });
}

Button* Toggle(Transform* column, int index, const std::string& name, const std::string& caption, SettingsManager& m) {
    Transform* controls = Row(column, index, name + "Row", caption);
    // Asking for two buttons but making only the first gives a toggle of 225 units and leaves the
    // right half of the row empty. The caption and colour set here are just the starting look. The
    // click is left to the caller, since each toggle has its own handler.
    Button* b = RowButton(controls, name, "ON", 0, 2, m.onOffColors[1]);
    return b;
}

void BuildCameraColumn(SettingsManager& m, Transform* column) {
    Button* action = Toggle(column, 0, "ActionCam", "ACTION CAMERA", m);
    // The manager is given both the image and the label, the two parts of a toggle that show its
    // state.
    m.actionCamImg = ImageOf(action);
    m.actionCamText = TextOf(action);
    action->onClick.AddListener([&m] { m.OnClickActionCam(); });
    Button* cinematic = Toggle(column, 1, "CinematicCam", "CINEMATIC CAMERA", m);
    m.cinematicCamImg = ImageOf(cinematic);
    m.cinematicCamText = TextOf(cinematic);
    cinematic->onClick.AddListener([&m] { m.OnClickCinematicCam(); });
    Button* blur = Toggle(column, 2, "MotionBlur", "MOTION BLUR", m);
    m.motionBlurImg = ImageOf(blur);
    m.motionBlurText = TextOf(blur);
    blur->onClick.AddListener([&m] { m.OnClickMotionBlur(); });
    Transform* links = Row(column, 3, "FollowRow", "FOLLOW US");
    RowButton(links, "FollowInsta", "INSTAGRAM", 0, 2, kLinkBlue)->onClick.AddListener([&m] { m.OnClickFollowInsta(); });
    RowButton(links, "FollowYoutube", "YOUTUBE", 1, 2, kLinkBlue)->onClick.AddListener([&m] { m.OnClickFollowYoutube(); });
    Transform* help = Row(column, 4, "HelpRow", "HELP");
    RowButton(help, "Tutorial", "TUTORIAL", 0, 2, kLinkBlue)->onClick.AddListener([&m] { m.OnClickTutorial(); });
    RowButton(help, "ContactUs", "CONTACT US", 1, 2, kLinkBlue)->onClick.AddListener([&m] { m.OnClickContactUs(); });
}

void BuildFooter(SettingsManager& m, Transform* root) {
    Text* title = Label("Title", root, "SETTINGS", 64, TextAnchor::MiddleCenter);
    // The title starts 125 units from the top, just clear of the menu's top bar, which is 120
    // high.
    Rect(title)->Place({0.5f, 1}, {0, -125}, {900, 70}, {0.5f, 1});
    Button* back = UiFactory::CreateButton("Back", root, "BACK", {0.85f, 0.3f, 0.25f, 1}, UiSprite::RoundedRect(24));
    Rect(back)->Place({0, 0}, {40, 30}, {260, 96}, {0, 0});
    if (Text* text = TextOf(back)) text->bold = true;
    back->onClick.AddListener([&m] { m.OnClickBack(); });
    m.versionText = Label("VersionText", root, "v", 30, TextAnchor::LowerRight);
    m.versionText->color = kCaption;
    Rect(m.versionText)->Place({1, 0}, {-40, 30}, {300, 50}, {1, 0});
}

}  // namespace

// The manager's control fields are filled by the callback below, not by this function directly, so
// code that gets the root back must not count on them before the callback has run.
GameObject* BuildSettingsScreen(Transform* canvas) {
    RectTransform* root = UiFactory::CreateRect("SettingsGo", canvas);
    root->Stretch();
    root->gameObject->SetActive(false);
    auto* manager = root->gameObject->AddComponent<SettingsManager>();
    auto* layout = root->gameObject->AddComponent<SettingsLayout>();
    layout->canvas = canvas->gameObject->GetComponentInParent<Canvas>(true);
    Transform* t = root->transform();
    // The pointers are captured by value because the callback may outlast this call. Until it sets
    // both columns, SettingsLayout::Arrange returns early without marking itself arranged, so its
    // next update after that still places them.
    t->MakeChildrenLater([manager, layout, t] {
        // Dims whatever the menu shows behind; pointers pass through to the top bar.
        Image* backdrop = UiFactory::CreateImage("Backdrop", t, kBackdrop);
        backdrop->raycastTarget = false;
        Rect(backdrop)->Stretch();
        layout->left = Column("Left", t);
        layout->right = Column("Right", t);
        BuildSoundColumn(*manager, layout->left->transform());
        BuildCameraColumn(*manager, layout->right->transform());
        BuildFooter(*manager, t);
    });
    return root->gameObject;
}

}  // namespace qv
