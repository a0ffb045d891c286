#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/HCHomeManager.h"
#include "progression/LevelSequenceManager.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

// The plain home of levels in sequence: the next level's number and a play button. Built hidden;
// the switcher's six screens do not lead to it.
HCHomeManager* BuildLevelSequenceHome(Transform* parent, LevelSequenceManager* sequence) {
    RectTransform* root = UiFactory::CreateRect("LevelSequenceHomeGo", parent);
    root->Stretch();
    root->gameObject->SetActive(false);
    auto* home = root->gameObject->AddComponent<HCHomeManager>();
    home->levelSequenceManager = sequence;
    home->levelText = menuui::Label("LevelText", root->transform(), "LEVEL 1", 120);
    menuui::PlaceIn(home->levelText->rectTransform(), {0.1f, 0.5f}, {0.9f, 0.8f});
    Button* play = menuui::MenuButton("PlayButton", root->transform(), "PLAY", menuui::accentColor, 64);
    menuui::PlaceIn(menuui::Rect(play->gameObject), {0.3f, 0.18f}, {0.7f, 0.38f});
    play->onClick.AddListener([home] { home->OnClickPlay(); });
    return home;
}

}  // namespace qv
