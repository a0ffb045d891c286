#include "frontend/PopupManager.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "state/SaveManager.h"

namespace qv {

void PopupManager::OnEnable() {
    menu::SetActive(msgGo, false);
    menu::SetActive(quitGo, false);
}

void PopupManager::ShowMsgPopup(std::string msg) {
    if (msgText) msgText->text = std::move(msg);
    menu::SetActive(msgGo, true);
}

void PopupManager::CloseMsgPopup() {
    menu::PlayClick();
    menu::SetActive(msgGo, false);
}

void PopupManager::ShowQuitPopup() { menu::SetActive(quitGo, true); }

void PopupManager::OnClickQuitNo() {
    menu::PlayClick();
    menu::SetActive(quitGo, false);
}

// The record is stored before the loop is asked to end, so nothing the player did is lost
// even if the shutdown that follows is cut short.
void PopupManager::OnClickQuitYes() {
    menu::PlayClick();
    if (SaveManager::instance) SaveManager::instance->Save();
    Application::Quit();
}

}  // namespace qv
