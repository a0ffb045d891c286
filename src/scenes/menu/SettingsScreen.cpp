#include "scenes/menu/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace qv {

GameObject* BuildSettingsScreen(Transform* canvas) {
    RectTransform* root = UiFactory::CreateRect("SettingsGo", canvas);
    root->Stretch();
    root->gameObject->SetActive(false);
    return root->gameObject;
}

}  // namespace qv
