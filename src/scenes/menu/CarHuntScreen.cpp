#include "frontend/UIManager.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

menuui::ScreenRoot BuildCarHuntScreen(Transform* screens) {
    return menuui::BuildBackScreen("CarHuntGo", screens, "CAR HUNT", "Car Hunt Screen", &UIManager::ShowHome);
}

}  // namespace qv
