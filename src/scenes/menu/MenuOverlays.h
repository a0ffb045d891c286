#pragma once

#include <vector>

namespace qv {

class Button;
class LoadingManager;
class PopupManager;
class Text;
class TopBar;
class Transform;

// The parts of the menu that are not screens: the top bar over them, the pop-up layer and
// the level loader's panel on top of everything.
struct TopBarParts {
    TopBar* topBar = nullptr;
    Text* coinsText = nullptr;
};
TopBarParts BuildTopBar(Transform* canvas);

struct PopupParts {
    PopupManager* popups = nullptr;
    std::vector<Button*> closeButtons;  // the message's OK and the quit question's No
};
PopupParts BuildPopups(Transform* canvas);

LoadingManager* BuildLoadingPanel(Transform* canvas);

}  // namespace qv
