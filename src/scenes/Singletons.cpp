#include "scenes/Singletons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/AudioManager.h"
#include "frontend/CheckPlatform.h"
#include "frontend/QualityManager.h"
#include "fx/MaterialFlow.h"
#include "frontend/SaveProblemNotice.h"
#include "garage/CarCatalogue.h"
#include "garage/GarageAssets.h"
#include "race/car/RacingControls.h"
#include "scenes/race/TrackDecorations.h"
#include "services/AdManager.h"
#include "services/AnalyticsSaveManager.h"
#include "services/AnalyticsSdkManager.h"
#include "services/CustomAnalytics.h"
#include "services/DesktopAdService.h"
#include "services/NotificationBanner.h"
#include "services/NotifyManager.h"
#include "services/ScreenshotEditor.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

template <class T>
T* Make(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

constexpr int kNoticeSortingOrder = 1000;  // above every screen and the race's overlays

// A dark band at the top of the screen with the notice's two lines.
void CreateSaveProblemNotice() {
    Canvas* canvas = UiFactory::CreateCanvas("SaveProblemNotice");
    canvas->sortingOrder = kNoticeSortingOrder;
    auto* notice = canvas->gameObject->AddComponent<SaveProblemNotice>();
    Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), {0.55f, 0.08f, 0.08f, 0.92f},
                                          UiSprite::RoundedRect(24));
    // Below the race's top readouts and the menu's title bar, clear of both.
    panel->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -210}, {1400, 150}, {0.5f, 1});
    Text* message = UiFactory::CreateText("Message", panel->transform(), SaveProblemNotice::message, 52);
    message->bold = true;
    message->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -12}, {1340, 70}, {0.5f, 1});
    Text* detail = UiFactory::CreateText("Detail", panel->transform(), SaveProblemNotice::detail, 32);
    detail->color = {1, 0.88f, 0.85f, 1};
    detail->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 14}, {1340, 50}, {0.5f, 0});
    // A notice, not a dialog: taps go through to the screen beneath.
    for (Graphic* g : {static_cast<Graphic*>(panel), static_cast<Graphic*>(message), static_cast<Graphic*>(detail)}) {
        g->raycastTarget = false;
    }
    notice->panelGo = panel->gameObject;
    notice->messageText = message;
    notice->detailText = detail;
}

// The desktop has no advertising service: each wrapper gets the game's own test service. The
// first one loads its next advert by itself, as a placement service does.
DesktopAdService* AddDesktopAdService(GameObject* object, const char* name, bool reloadsItself) {
    auto* service = object->AddComponent<DesktopAdService>();
    service->serviceName = name;
    service->reloadsItself = reloadsItself;
    return service;
}

// References go to this scene's own copies, as the authored scene's do: when the menu comes
// again the copies destroy themselves together and the first ones, wired alike, stay.
void CreateAdverts() {
    auto* primary = Make<PrimaryAdNetwork>("PrimaryAdNetwork");
    primary->service = AddDesktopAdService(primary->gameObject, "Test advert", true);
    auto* secondary = Make<SecondaryAdNetwork>("SecondaryAdNetwork");
    secondary->service = AddDesktopAdService(secondary->gameObject, "Test advert 2", false);
    auto* ads = Make<AdManager>("AdManager");
    ads->primaryNetwork = primary;
    ads->secondaryNetwork = secondary;
}

}  // namespace

void CreateLongLivedSingletons() {
    Make<SaveManager>("SaveManager");
    Make<analytics::SaveManager>("AnalyticsSaveManager");
    Make<CustomAnalytics>("CustomAnalytics");
    Make<AnalyticsSdkManager>("AnalyticsSdkManager");
    CreateAdverts();
    auto* notify = Make<NotifyManager>("NotifyManager");
    notify->banner = notify->gameObject->AddComponent<NotificationBanner>();
    Make<ScreenshotEditor>("ScreenshotEditor");
    Make<AudioManager>("AudioManager");
    Make<QualityManager>("QualityManager");
    Make<CheckPlatform>("CheckPlatform");
    Make<RacingControls>("RacingControls");
    CreateSaveProblemNotice();
    auto* garage = Make<GarageAssets>("GarageAssets");
    if (const CarCatalogue* catalogue = CarCatalogue::current()) catalogue->AuthorOn(*garage);
    auto* flow = Make<MaterialFlow>("MaterialFlow");
    if (flow->isDuplicate()) return;
    for (const FlowingMaterial& m : FlowingMaterials()) {
        flow->mats.push_back(m.material);
        flow->speeds.push_back(m.speed);
    }
}

}  // namespace qv
