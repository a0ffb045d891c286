/*
 * Builds two popups, a message and a quit question, on one stretched layer that also carries their
 * PopupManager. Each builder stores its overlay in the manager and sends its button clicks back
 * there. The manager must exist before either builder runs, since they write to it and their
 * listeners keep its pointer.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/PopupManager.h"
#include "scenes/menu/MenuOverlays.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {

// BuildOverlay shrinks this on a canvas under 1080 wide or 600 high, as it keeps 40 free on each
// side.
constexpr glm::vec2 popupSize{1000, 520};

Button* BuildMessage(PopupManager* popups, Transform* root) {
    menuui::Overlay msg = menuui::BuildOverlay("MsgGo", root, popupSize);
    Text* text = menuui::Label("MsgText", msg.box->transform(), "", 48);
    menuui::PlaceIn(text->rectTransform(), {0.05f, 0.38f}, {0.95f, 0.92f});
    Button* ok = menuui::MenuButton("OkButton", msg.box->transform(), "OK", menuui::modeColor, 46);
    // A grid of one cell gives the button the same 9-unit margin as the buttons in the quit popup.
    menuui::PlaceGrid({menuui::Rect(ok->gameObject)}, {0.3f, 0.06f}, {0.7f, 0.34f}, 1);
    ok->onClick.AddListener([popups] { popups->CloseMsgPopup(); });
    popups->msgGo = msg.go;
    popups->msgText = text;
    return ok;
}

Button* BuildQuit(PopupManager* popups, Transform* root) {
    menuui::Overlay quit = menuui::BuildOverlay("QuitGo", root, popupSize);
    Text* question = menuui::Label("QuestionText", quit.box->transform(), "QUIT THE GAME?", 60);
    menuui::PlaceIn(question->rectTransform(), {0.05f, 0.45f}, {0.95f, 0.92f});
    Button* yes = menuui::MenuButton("YesButton", quit.box->transform(), "YES", menuui::accentColor, 46);
    Button* no = menuui::MenuButton("NoButton", quit.box->transform(), "NO", menuui::modeColor, 46);
    // List order is screen order, so YES is on the left. Each cell is 0.45 of the box, 450 units
    // at full size, less 18 for the margins.
    menuui::PlaceGrid({menuui::Rect(yes->gameObject), menuui::Rect(no->gameObject)}, {0.05f, 0.06f}, {0.95f, 0.36f}, 2);
    yes->onClick.AddListener([popups] { popups->OnClickQuitYes(); });
    no->onClick.AddListener([popups] { popups->OnClickQuitNo(); });
    popups->quitGo = quit.go;
    return no;
}

}  // namespace

PopupParts BuildPopups(Transform* canvas) {
    RectTransform* layer = UiFactory::CreateRect("Popups", canvas);
    layer->Stretch();
    auto* popups = layer->gameObject->AddComponent<PopupManager>();
    Button* ok = BuildMessage(popups, layer->transform());
    Button* no = BuildQuit(popups, layer->transform());
    return {popups, {ok, no}};
}

}  // namespace qv
