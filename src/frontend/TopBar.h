#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class GameObject;

// The bar over every menu screen: the coin balance (written by UIManager) and the settings button.
class TopBar : public Behaviour {
public:
    GameObject* mobileGo = nullptr;  // shown on phones only

    void OnEnable() override;

    void ShowPlatformSpecific();
    void OnClickSettings();
};

}  // namespace qv
