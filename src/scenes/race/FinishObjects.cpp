#include "scenes/race/FinishObjects.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "frontend/SoundBank.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "garage/CarModelFactory.h"
#include "race/flow/RaceManager.h"
#include "race/results/FinishScreen.h"
#include "scenes/GameData.h"

namespace qv {

namespace {

constexpr float kPodiumTurnDegreesPerSecond = 25.0f;

// The results' layout, in canvas units. On a wide screen the panel sits on the left and the
// caption over the podium car on the right; on a tall one all three stack in the middle, the
// caption on top, the car under it and the panel above the next button.
constexpr float kPanelWidth = 820;
constexpr float kPanelInset = 80;             // from the left edge, wide screens
constexpr glm::vec2 kCaptionSize{1000, 150};
constexpr float kCaptionTop = 60;
constexpr float kCaptionOverCar = 300;        // right of centre, wide screens
constexpr float kCaptionMargin = 40;          // the least room beside the caption on a narrow screen
constexpr glm::vec2 kNextSize{360, 130};
constexpr float kNextInset = 80;
constexpr float kPanelOverNext = 40;          // tall screens

// The podium camera, from the podium's centre. It looks past the car on a wide screen, so the car
// stands to the right of the panel; on a tall one it looks below the car from further off, so
// the whole car stands centred between the caption and the panel.
constexpr glm::vec3 kPodiumCamera{-5.5f, 3.2f, -8.5f};
constexpr glm::vec3 kPodiumLookAt{-2.2f, 1.0f, 0};
constexpr glm::vec3 kPortraitLookAt{0, -3.2f, 0};
constexpr float kPortraitCameraDistance = 1.55f;  // times as far

// Turns its object slowly about the vertical, in real time so it turns whatever the clock does.
class Turntable : public Behaviour {
public:
    void Update() override {
        transform()->Rotate({0, kPodiumTurnDegreesPerSecond * Time::unscaledDeltaTime(), 0});
    }
};

const glm::vec4 kCard{0.06f, 0.08f, 0.13f, 0.9f};
const glm::vec4 kMuted{0.62f, 0.7f, 0.85f, 1};

RectTransform* Rect(Component* c) { return c->gameObject->GetComponent<RectTransform>(); }

Text* Label(Transform* parent, const char* name, const std::string& text, float size, TextAnchor a, glm::vec2 at,
            glm::vec2 box, bool bold = true) {
    Text* t = UiFactory::CreateText(name, parent, text, size, a);
    t->bold = bold;
    t->raycastTarget = false;
    Rect(t)->Place({0.5f, 1}, at, box, {0.5f, 1});
    return t;
}

constexpr float kPanelHeight = 860;
// The career panel is taller: under its TOTAL row it holds the advert offer, a clear gap away.
// It still fits a 20:9 phone, where the canvas scales it up by a tenth.
constexpr float kCareerPanelHeight = 920;
constexpr glm::vec2 kOfferSize{760, 180};
constexpr float kOfferBottom = 30;
constexpr float kCounterPitch = 58;

GameObject* Panel(Transform* parent, const char* name, float height = kPanelHeight) {
    Image* card = UiFactory::CreateImage(name, parent, kCard, UiSprite::RoundedRect(36));
    // Placed for a wide screen; PlaceResults moves it for the screen's shape and keeps its height.
    Rect(card)->Place({0, 0.5f}, {kPanelInset, 0}, {kPanelWidth, height}, {0, 0.5f});
    return card->gameObject;
}

// The multiplier advert's offer: what it is on top, the reward and what it becomes below.
void BuildAdOffer(FinishScreen& fs, Transform* panel) {
    GameObject* ad = UiFactory::CreateRect("AdOffer", panel)->gameObject;
    fs.adGo = ad;
    Rect(ad->GetComponent<RectTransform>())->Place({0.5f, 0}, {0, kOfferBottom}, kOfferSize, {0.5f, 0});
    Button* watch = UiFactory::CreateButton("WatchAdButton", ad->transform, "", {0.9f, 0.45f, 0.95f, 1}, UiSprite::RoundedRect(30));
    Rect(watch)->Stretch();
    fs.rewardAdImg = watch->gameObject->GetComponent<Image>();
    fs.rewardAdImgColors = {glm::vec4(0.85f, 0.4f, 0.95f, 1), glm::vec4(0.3f, 0.8f, 0.4f, 1)};
    const std::string caption = "WATCH AN AD FOR " + std::to_string(FinishScreen::adCoinsMultiplier) + "X COINS";
    Label(watch->transform(), "Caption", caption, 36, TextAnchor::MiddleCenter, {0, -18}, {720, 60});
    fs.posRewardAdText = Label(watch->transform(), "From", "0", 40, TextAnchor::MiddleRight, {-170, -88}, {260, 72}, false);
    Label(watch->transform(), "Arrow", "\u2192", 44, TextAnchor::MiddleCenter, {0, -88}, {80, 72});
    fs.posReward5xAdText = Label(watch->transform(), "To", "0", 52, TextAnchor::MiddleLeft, {170, -88}, {260, 72});
    watch->onClick.AddListener([&fs] { fs.OnClickWatchAdForCoinsMultiplier(); });
}

// Five rows of the race's feats: name on the left, count on the right.
std::array<Text*, 5> CounterRows(Transform* panel, float top, float pitch = 62) {
    const char* names[] = {"BOOSTS", "MEGA BOOSTS", "KNOCKDOWNS", "RAMP JUMPS", "WRECKS"};
    std::array<Text*, 5> values{};
    for (int i = 0; i < 5; ++i) {
        const float y = top - static_cast<float>(i) * pitch;
        Text* n = Label(panel, "Name", names[i], 38, TextAnchor::MiddleLeft, {-120, y}, {460, 56}, false);
        n->color = kMuted;
        values[static_cast<size_t>(i)] = Label(panel, "Value", "0", 42, TextAnchor::MiddleRight, {230, y}, {200, 56});
    }
    return values;
}

void BuildCareerPanel(FinishScreen& fs, Transform* root) {
    GameObject* panel = Panel(root, "CareerPanel", kCareerPanelHeight);
    fs.careerGo = panel;
    Transform* p = panel->transform;
    fs.gradientResult = UiFactory::CreateImage("Result", p, glm::vec4(1), UiSprite::RoundedRect(30));
    fs.gradientResult->raycastTarget = false;
    Rect(fs.gradientResult)->Place({0.5f, 1}, {0, -30}, {760, 140}, {0.5f, 1});
    fs.gradientColors = {glm::vec4(0.35f, 0.4f, 0.55f, 1), glm::vec4(1.0f, 0.72f, 0.15f, 1)};
    fs.placeText = Label(p, "Place", "1st", 96, TextAnchor::MiddleCenter, {0, -30}, {760, 140});
    Label(p, "RewardCaption", "REWARD", 34, TextAnchor::MiddleLeft, {-120, -195}, {460, 56})->color = kMuted;
    fs.coinsRewardText = Label(p, "Reward", "0", 48, TextAnchor::MiddleRight, {230, -195}, {200, 56});
    const auto rows = CounterRows(p, -275, kCounterPitch);
    fs.career_boostText = rows[0];
    fs.career_megaBoostText = rows[1];
    fs.career_knockdownText = rows[2];
    fs.career_rampjumpText = rows[3];
    fs.career_wreckText = rows[4];
    Label(p, "TotalCaption", "TOTAL", 34, TextAnchor::MiddleLeft, {-120, -590}, {460, 60})->color = kMuted;
    fs.totalCoinsText = Label(p, "Total", "0", 56, TextAnchor::MiddleRight, {230, -590}, {200, 60});
    BuildAdOffer(fs, p);
}

void BuildCarHuntPanel(FinishScreen& fs, Transform* root) {
    GameObject* panel = Panel(root, "CarHuntPanel");
    fs.carHuntGo = panel;
    Transform* p = panel->transform;
    Label(p, "Title", "CAR HUNT", 44, TextAnchor::MiddleCenter, {0, -40}, {760, 70})->color = kMuted;
    fs.carHunt_placeText = Label(p, "Place", "1st", 96, TextAnchor::MiddleCenter, {0, -110}, {760, 130});
    const auto rows = CounterRows(p, -300);
    fs.carHunt_boostText = rows[0];
    fs.carHunt_megaBoostText = rows[1];
    fs.carHunt_knockdownText = rows[2];
    fs.carHunt_rampjumpText = rows[3];
    fs.carHunt_wreckText = rows[4];
}

void BuildSplitPanel(FinishScreen& fs, Transform* root) {
    GameObject* panel = Panel(root, "SplitScreenPanel");
    fs.splitScreenGo = panel;
    Transform* p = panel->transform;
    Label(p, "P1", "PLAYER 1", 44, TextAnchor::MiddleCenter, {0, -120}, {760, 70})->color = kMuted;
    fs.ss_placeText1 = Label(p, "Place1", "-", 96, TextAnchor::MiddleCenter, {0, -190}, {760, 130});
    Label(p, "P2", "PLAYER 2", 44, TextAnchor::MiddleCenter, {0, -420}, {760, 70})->color = kMuted;
    fs.ss_placeText2 = Label(p, "Place2", "-", 96, TextAnchor::MiddleCenter, {0, -490}, {760, 130});
}

void PlaceResults(const FinishScreen& fs, RectTransform* next, glm::vec2 canvas) {
    const bool tall = ResizeLayout::IsPortrait(canvas);
    const glm::vec2 caption(std::min(kCaptionSize.x, canvas.x - 2 * kCaptionMargin), kCaptionSize.y);
    Rect(fs.finishText)->Place({0.5f, 1}, {tall ? 0 : kCaptionOverCar, -kCaptionTop}, caption, {0.5f, 1});
    for (GameObject* panel : {fs.careerGo, fs.carHuntGo, fs.splitScreenGo}) {
        RectTransform* rect = panel->GetComponent<RectTransform>();
        const glm::vec2 size(kPanelWidth, rect->sizeDelta.y);  // each panel is as tall as it was built
        if (tall) {
            rect->Place({0.5f, 0}, {0, kNextInset + kNextSize.y + kPanelOverNext}, size, {0.5f, 0});
        } else {
            rect->Place({0, 0.5f}, {kPanelInset, 0}, size, {0, 0.5f});
        }
    }
    if (tall) {
        next->Place({0.5f, 0}, {0, kNextInset}, kNextSize, {0.5f, 0});
    } else {
        next->Place({1, 0}, {-kNextInset, kNextInset}, kNextSize, {1, 0});
    }
}

GameObject* BuildScreen(FinishObjects& f) {
    Canvas* canvas = UiFactory::CreateCanvas("FinishScreen");
    canvas->sortingOrder = 10;
    Transform* root = canvas->transform();
    auto* fs = canvas->gameObject->AddComponent<FinishScreen>();
    f.finishScreen = fs;
    fs->finishText = UiFactory::CreateText("FinishCaption", root, "FINISH", 110, TextAnchor::MiddleCenter);
    fs->finishText->bold = true;
    fs->finishText->shadow = true;
    fs->finishText->color = {1.0f, 0.85f, 0.2f, 1};
    BuildCareerPanel(*fs, root);
    BuildCarHuntPanel(*fs, root);
    BuildSplitPanel(*fs, root);
    Button* next = UiFactory::CreateButton("NextButton", root, "NEXT", {0.2f, 0.8f, 0.45f, 1}, UiSprite::RoundedRect(40));
    next->onClick.AddListener([fs] { fs->OnClickNext(); });
    auto* fit = canvas->gameObject->AddComponent<ResizeLayout>();
    fit->apply = [fs, next](glm::vec2 size) { PlaceResults(*fs, Rect(next), size); };
    return canvas->gameObject;
}

GameObject* BuildPodium(Canvas* canvas) {
    GameObject* podium = GameObject::Create("Podium");
    podium->transform->localPosition = {0, -400, 0};  // out of the way of the track, which is hidden anyway
    auto stage = Material::Create("Podium", {0.16f, 0.17f, 0.2f, 1}, 0.6f, 0.8f);
    auto ring = Material::Create("PodiumRing", {1.0f, 0.75f, 0.2f, 1}, 0.9f, 0.9f);
    ring->emissionColor = {0.6f, 0.4f, 0.05f, 1};
    GameObject* base = GameObject::Create("Stage", podium->transform);
    base->transform->SetLocalEulerAngles({0, 0, 90});
    base->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(5.5f, 0.8f, 48), stage);
    // The rim's top stays below the stage's: at one height the two fought for the same pixels
    // and drew stair-stepped rays across the stage.
    GameObject* rim = GameObject::Create("Rim", podium->transform);
    rim->transform->localPosition = {0, -0.06f, 0};
    rim->transform->SetLocalEulerAngles({0, 0, 90});
    rim->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(5.7f, 0.7f, 48), ring);
    GameObject* turn = GameObject::Create("Turn", podium->transform);
    turn->transform->localPosition = {0, 0.4f, 0};
    turn->AddComponent<Turntable>();
    CarModelOptions options;
    options.name = "PodiumCar";
    options.parent = turn->transform;
    CarModelFactory::BuildPodiumCar(options);
    GameObject* cam = GameObject::Create("PodiumCamera", podium->transform);
    cam->AddComponent<Camera>()->depth = 5;
    auto* fit = cam->AddComponent<ResizeLayout>();
    fit->canvas = canvas;
    Transform* t = cam->transform;
    fit->apply = [t, podium](glm::vec2 size) {
        const bool tall = ResizeLayout::IsPortrait(size);
        const glm::vec3 lookAt = tall ? kPortraitLookAt : kPodiumLookAt;
        t->localPosition = lookAt + (kPodiumCamera - lookAt) * (tall ? kPortraitCameraDistance : 1.0f);
        t->LookAt(podium->transform->position() + lookAt);
    };
    GameObject* light = GameObject::Create("PodiumLight", podium->transform);
    light->transform->SetLocalEulerAngles({45, 30, 0});
    light->AddComponent<Light>()->intensity = 1.2f;
    return podium;
}

}  // namespace

void FinishObjects::Wire(RaceManager& raceManager) const {
    if (finishScreen) finishScreen->raceManager = &raceManager;
}

FinishObjects BuildFinishObjects(const SceneListing&) {
    FinishObjects f;
    f.screen = BuildScreen(f);
    f.podium = BuildPodium(f.screen->GetComponent<Canvas>());
    GameObject* sound = GameObject::Create("FinishSound");
    f.finishSound = sound->AddComponent<AudioSource>();
    f.finishSound->clip = SoundBank::Shared().Find(SoundBank::finish);
    return f;
}

}  // namespace qv
