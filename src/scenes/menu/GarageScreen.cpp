#include "frontend/UIManager.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

menuui::ScreenRoot BuildGarageScreen(Transform* screens) {
    return menuui::BuildBackScreen("GarageGo", screens, "GARAGE", "Garage Screen", &UIManager::ShowHome);
}

}  // namespace qv
