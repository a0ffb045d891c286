/*
 * Builds the level loader's panel and hands its changing parts to a LoadingManager. The manager
 * sits on a holder and the visible panel is a child of it, so the panel can be switched off while
 * the manager's own object stays active. Helpers fill the panel in horizontal bands and store the
 * texts, images and slider in the manager's fields. The option buttons call back into the manager,
 * and their grid follows the shape of the canvas.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/LoadingManager.h"
#include "scenes/menu/MenuOverlays.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {

constexpr glm::vec4 loadingBackground{0.03f, 0.04f, 0.08f, 1};
constexpr float minSensitivity = 1;  // the tilt sensitivity the slider spans
constexpr float maxSensitivity = 8;
constexpr float sliderHeight = 60;

// The two parts of an option button that change with its setting. AddOption returns them so that
// the caller can store them in the loader's fields.
struct Option {
    Image* image;
    Text* state;
};

// One option of the panel: a button whose colour and state line say on or off.
Option AddOption(std::vector<RectTransform*>& rows, const char* name, Transform* parent, const char* label,
                 LoadingManager* loader, void (LoadingManager::*flip)()) {
    Button* b = menuui::MenuButton(name, parent, label, menuui::quietColor, 40);
    // Keeps the lower 50 units of the button free for the state line.
    menuui::Rect(b->gameObject->GetComponentInChildren<Text>(true)->gameObject)->Stretch(14, 50, 14, 6);
    Text* state = menuui::Label("State", b->transform(), "ON", 34);
    state->rectTransform()->Stretch(14, 10, 14, 0);
    state->rectTransform()->anchorMax = {1, 0.45f};
    // The button changes neither its colour nor its text here. It calls the loader's method, and
    // the loader holds the image and the text to update.
    b->onClick.AddListener([loader, flip] { (loader->*flip)(); });
    rows.push_back(menuui::Rect(b->gameObject));
    return {b->gameObject->GetComponent<Image>(), state};
}

void BuildModeParts(LoadingManager* loader, Transform* root) {
    Text* career = menuui::Label("CareerGo", root, "GET READY TO RACE", 40);
    Text* hunt = menuui::Label("CarHuntGo", root, "CAR HUNT - WIN TODAY'S TASK", 40);
    for (Text* t : {career, hunt}) {
        t->color = menuui::captionColor;
        // Both lines fill the same band, so they are meant to be shown one at a time. The loader
        // receives both objects to choose from.
        menuui::PlaceIn(t->rectTransform(), {0.05f, 0.66f}, {0.95f, 0.74f});
    }
    loader->careerGo = career->gameObject;
    loader->carHuntGo = hunt->gameObject;
}

void BuildOptions(LoadingManager* loader, Transform* root) {
    Text* graphics = menuui::Label("GraphicsText", root, "5/5 LEVEL", 36);
    menuui::PlaceIn(graphics->rectTransform(), {0.05f, 0.56f}, {0.95f, 0.63f});
    loader->graphicsText = graphics;
    std::vector<RectTransform*> rows;
    const Option action = AddOption(rows, "ActionCamButton", root, "ACTION CAMERA", loader,
                                    &LoadingManager::OnClickActionCam);
    const Option cinematic = AddOption(rows, "CinematicCamButton", root, "CINEMATIC CAMERA", loader,
                                       &LoadingManager::OnClickCinematicCam);
    const Option blur = AddOption(rows, "MotionBlurButton", root, "MOTION BLUR", loader,
                                  &LoadingManager::OnClickMotionBlur);
    // Side by side where the screen is wide, one above the other where it is tall.
    auto* fit = root->gameObject->AddComponent<ResizeLayout>();
    // The callback keeps its own copy of the list, which outlives this function. In portrait the
    // three options share 0.24 of the height, about 0.08 each before any spacing; in landscape
    // each has the full 0.24.
    fit->apply = [rows](glm::vec2 canvas) {
        menuui::PlaceGrid(rows, {0.08f, 0.3f}, {0.92f, 0.54f}, ResizeLayout::IsPortrait(canvas) ? 1 : 3);
    };
    loader->actionCamImg = action.image;
    loader->actionCamText = action.state;
    loader->cinematicCamImg = cinematic.image;
    loader->cinematicCamText = cinematic.state;
    loader->motionBlurImg = blur.image;
    loader->motionBlurText = blur.state;
}

// Shown only: the settings screen is where the sensitivity is changed.
void BuildSensitivity(LoadingManager* loader, Transform* root) {
    Text* caption = menuui::Label("SensitivityCaption", root, "TILT SENSITIVITY", 32);
    caption->color = menuui::captionColor;
    menuui::PlaceIn(caption->rectTransform(), {0.2f, 0.2f}, {0.8f, 0.26f});
    Slider* slider = UiFactory::CreateSlider("AccSensitivitySlider", root, {700, 60}, menuui::quietColor,
                                             menuui::modeColor, {1, 1, 1, 1});
    RectTransform* rect = slider->gameObject->GetComponent<RectTransform>();
    // Place pins the slider to one point with no width. Pulling the side anchors apart afterwards
    // makes it span 0.6 of the panel at any width: 1152 units on a panel of 1920. This replaces
    // the 700 given at creation.
    rect->Place({0.5f, 0.16f}, {0, 0}, {0, sliderHeight});
    rect->anchorMin.x = 0.2f;
    rect->anchorMax.x = 0.8f;
    slider->minValue = minSensitivity;
    slider->maxValue = maxSensitivity;
    // Stops the player from dragging a value that this panel merely displays.
    slider->interactable = false;
    loader->accSensitivitySlider = slider;
}

}  // namespace

LoadingManager* BuildLoadingPanel(Transform* canvas) {
    RectTransform* holder = UiFactory::CreateRect("LevelLoader", canvas);
    holder->Stretch();
    auto* loader = holder->gameObject->AddComponent<LoadingManager>();
    Image* panel = UiFactory::CreateImage("LevelLoadingGo", holder->transform(), loadingBackground);
    panel->rectTransform()->Stretch();
    Transform* root = panel->transform();
    Text* loading = menuui::Label("LoadingText", root, "LOADING...", 44);
    // The panel is stacked by fractions of its height, from this line at the top down to the
    // slider centred at 0.16. The bands of text and options do not overlap, so making one taller
    // means moving its neighbours.
    menuui::PlaceIn(loading->rectTransform(), {0.05f, 0.88f}, {0.95f, 0.95f});
    Text* season = menuui::Label("SeasonNameText", root, "", 96);
    menuui::PlaceIn(season->rectTransform(), {0.05f, 0.75f}, {0.95f, 0.87f});
    loader->seasonNameText = season;
    // The loader gets the panel and not the holder, since switching off the holder would take the
    // loader's own object with it.
    loader->levelLoadingGo = panel->gameObject;
    BuildModeParts(loader, root);
    BuildOptions(loader, root);
    BuildSensitivity(loader, root);
    return loader;
}

}  // namespace qv
