#include "progression/HCHomeManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "state/SaveState.h"

namespace qv {

// Coming back from a race left in slow motion must not leave the home slowed.
void HCHomeManager::OnEnable() {
    Time::timeScale = 1.0f;
    const SaveState* save = menu::Record();
    if (levelText) levelText->text = "LEVEL " + std::to_string((save ? save->quickplayLevel : 0) + 1);
}

void HCHomeManager::OnClickPlay() {
    menu::PlayClick();
    SceneManager::LoadScene(playScene);
}

}  // namespace qv
