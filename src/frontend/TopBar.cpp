/*
 * Sets the phone-only object's visibility at each activation and passes a settings click on to the
 * UIManager, if one exists.
 */
#include "frontend/TopBar.h"

#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"

namespace qv {

void TopBar::OnEnable() { ShowPlatformSpecific(); }

void TopBar::ShowPlatformSpecific() { menu::SetActive(mobileGo, menu::IsMobile()); }

void TopBar::OnClickSettings() {
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowSettings();
}

}  // namespace qv
