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

namespace {
constexpr glm::vec2 playButtonSize{700, 190};  // canvas units
}  // namespace

// The plain home of levels in sequence: the next level's number and a play button. Built hidden
// beside the other screens; the switcher shows it as home when the configuration asks for it.
HCHomeManager* BuildLevelSequenceHome(Transform* parent, LevelSequenceManager* sequence) {
    RectTransform* root = UiFactory::CreateRect("LevelSequenceHomeGo", parent);
    root->Stretch();
    root->gameObject->SetActive(false);
    auto* home = root->gameObject->AddComponent<HCHomeManager>();
    home->levelSequenceManager = sequence;
    home->levelText = menuui::Label("LevelText", root->transform(), "LEVEL 1", 120);
    menuui::PlaceIn(home->levelText->rectTransform(), {0.1f, 0.5f}, {0.9f, 0.8f});
    Button* play = menuui::MenuButton("PlayButton", root->transform(), "PLAY", menuui::accentColor, 64);
    // A button of its own size, so a tall screen does not stretch it into a tower.
    menuui::Rect(play->gameObject)->Place({0.5f, 0.28f}, {0, 0}, playButtonSize);
    play->onClick.AddListener([home] { home->OnClickPlay(); });
    return home;
}

}  // namespace qv
