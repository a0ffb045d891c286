#include "frontend/UIManager.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

// The season list: back leads home.
menuui::ScreenRoot BuildCareerScreen(Transform* screens) {
    return menuui::BuildBackScreen("CareerGo", screens, "CAREER", "Seasons Screen", &UIManager::ShowHome);
}

// One season's levels: back leads to the season list.
menuui::ScreenRoot BuildCareerLevelsScreen(Transform* screens) {
    return menuui::BuildBackScreen("CareerLevelsGo", screens, "SEASON LEVELS", "Season Levs Screen",
                                   &UIManager::ShowCareer);
}

}  // namespace qv
