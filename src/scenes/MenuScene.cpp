#include "scenes/MenuScene.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/UiFactory.h"
#include "frontend/GarageManager.h"
#include "frontend/HomeManager.h"
#include "services/ShareManager.h"
#include "frontend/PopupManager.h"
#include "frontend/UIManager.h"
#include "garage/CarModelFactory.h"
#include "garage/CarDressing.h"
#include "garage/GameCarModel.h"
#include "progression/HCHomeManager.h"
#include "progression/LevelSequenceManager.h"
#include "race/sets/BackManager.h"
#include "race/sets/GameModePlay.h"
#include "scenes/Singletons.h"
#include "scenes/menu/HomeScreen.h"
#include "scenes/menu/MenuOverlays.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/SettingsScreen.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

// Where the camera looks at the car on show: from the front left, a little above it, with the
// car in the upper part of the picture where home leaves room for it.
constexpr glm::vec3 showCarCamera{-4.6f, 1.2f, 5.8f};
constexpr glm::vec3 showCarLookAt{0.4f, -0.6f, 0};
constexpr float portraitCameraDistance = 2.1f;  // times as far, so a tall screen shows the whole car
constexpr glm::vec3 portraitLookAt{0.4f, -3.0f, 0};  // and lower, so the car sits higher, above the buttons

Camera* BuildStage(Canvas* canvas) {
    RenderSettings::Reset();
    RenderSettings::skybox = Material::CreateSky("MenuSky", {0.05f, 0.07f, 0.16f, 1}, {0.35f, 0.22f, 0.4f, 1},
                                                 {0.05f, 0.05f, 0.08f, 1});
    GameObject* cam = GameObject::Create("MenuCamera");
    Camera* camera = cam->AddComponent<Camera>();
    auto* fit = cam->AddComponent<ResizeLayout>();
    fit->canvas = canvas;
    Transform* t = cam->transform;
    fit->apply = [t](glm::vec2 size) {
        const bool portrait = ResizeLayout::IsPortrait(size);
        const float distance = portrait ? portraitCameraDistance : 1.0f;
        t->localPosition = showCarLookAt + (showCarCamera - showCarLookAt) * distance;
        t->LookAt(portrait ? portraitLookAt : showCarLookAt);
    };
    GameObject* light = GameObject::Create("MenuLight");
    light->transform->SetLocalEulerAngles({40, -30, 0});
    light->AddComponent<Light>()->intensity = 1.2f;
    return camera;
}

// The player's car on show behind home, built hidden: home shows it, and it dresses itself
// from the record as it comes up.
CarDressing* BuildShowCar() {
    CarModelOptions options;
    options.name = "HomeCar";
    options.active = false;
    return CarModelFactory::BuildShowCar(options).dressing;
}

struct Screens {
    HomeManager* home = nullptr;
    std::vector<menuui::ScreenRoot> others;  // career, levels, garage, car hunt
    GameObject* settingsGo = nullptr;
    HCHomeManager* levelHome = nullptr;      // the plain home, shown instead of home when configured
};

Screens BuildScreens(Transform* canvas, LevelSequenceManager* sequence) {
    RectTransform* area = UiFactory::CreateRect("Screens", canvas);
    area->Stretch(0, 0, 0, menuui::topBarHeight);
    Screens s;
    s.home = BuildHomeScreen(area->transform());
    s.home->gameObject->AddComponent<GameModePlay>();  // every race started from home is not a car-hunt race
    s.others = {BuildCareerScreen(area->transform()), BuildCareerLevelsScreen(area->transform()),
                BuildGarageScreen(area->transform()), BuildCarHuntScreen(area->transform())};
    s.levelHome = BuildLevelSequenceHome(area->transform(), sequence);
    s.levelHome->gameObject->AddComponent<GameModePlay>();
    return s;
}

// The home the configuration picks: the full one with every mode, or the plain one of levels in
// sequence. The switcher, the back key and every "home" button then lead to that one.
GameObject* ChosenHome(const Screens& s) {
    const GameConfig* config = GameConfig::current();
    return config && config->levelSequenceHome() ? s.levelHome->gameObject : s.home->gameObject;
}

// The buttons under `root` of that name, when it shows: a hidden screen has none showing, and
// may not have made them yet.
void AddShowing(std::vector<Button*>& list, GameObject* root, const std::string& name) {
    if (!root->activeInHierarchy()) return;
    for (Button* b : root->GetComponentsInChildren<Button>()) {
        if (b->gameObject->name == name) list.push_back(b);
    }
}

// Pop-ups and panels close before any screen is left. The back key looks them up as it is
// pressed: the garage and the settings make their contents when first shown.
std::vector<Button*> BackButtons(const Screens& s, const PopupParts& popups) {
    std::vector<Button*> list = popups.closeButtons;
    for (GameObject* panel : {s.home->AdPanel, s.home->thanksPanel}) AddShowing(list, panel, "BackButton");
    // The garage's panels step back one panel before the screen's own back leaves it.
    AddShowing(list, s.others[2].body->gameObject, "BackButton");
    for (const menuui::ScreenRoot& screen : s.others) list.push_back(screen.backButton);
    // The settings screen is built apart; its back button is found by name.
    AddShowing(list, s.settingsGo, "Back");
    return list;
}

void WireSwitcher(UIManager* ui, const Screens& s, const TopBarParts& bar) {
    ui->coinsText = bar.coinsText;
    ui->homeGo = ChosenHome(s);
    ui->careerGo = s.others[0].go;
    ui->careerLevelsGo = s.others[1].go;
    ui->garageGo = s.others[2].go;
    ui->carHuntGo = s.others[3].go;
    ui->settingsGo = s.settingsGo;
}

}  // namespace

void BuildMenuScene(Scene&) {
    Time::timeScale = 1.0f;
    CreateLongLivedSingletons();
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    Camera* menuCamera = BuildStage(canvas);
    Transform* root = canvas->transform();
    auto* sequence = GameObject::Create("LevelSequence")->AddComponent<LevelSequenceManager>();
    sequence->singleRefScenes = LevelSequenceManager::Scenes();
    Screens screens = BuildScreens(root, sequence);
    // The settings screen spans the whole canvas under the top bar, which stays over it.
    screens.settingsGo = BuildSettingsScreen(root);
    screens.home->homeCar = BuildShowCar();
    // The garage draws its own stage through its own camera.
    if (auto* garage = screens.others[2].go->GetComponent<GarageManager>()) garage->menuCamera = menuCamera;
    const TopBarParts bar = BuildTopBar(root);
    const PopupParts popups = BuildPopups(root);
    BuildLoadingPanel(root);
    GameObject::Create("ShareManager")->AddComponent<ShareManager>();
    // Last, so that every screen, pop-up and the loader are there when it opens the first screen.
    GameObject* switcher = GameObject::Create("UIManager");
    auto* ui = switcher->AddComponent<UIManager>();
    WireSwitcher(ui, screens, bar);
    switcher->AddComponent<BackManager>()->findBackButtons = [screens, popups] { return BackButtons(screens, popups); };
}

}  // namespace qv
