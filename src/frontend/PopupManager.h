#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace qv {

class GameObject;
class Text;

// The menu's pop-up layer: a message with an OK button and the quit question. Showing one
// does not hide the other.
class PopupManager : public SceneSingleton<PopupManager> {
public:
    GameObject* msgGo = nullptr;
    Text* msgText = nullptr;
    GameObject* quitGo = nullptr;

    void OnEnable() override;

    void ShowMsgPopup(std::string msg);
    void CloseMsgPopup();
    void ShowQuitPopup();
    void OnClickQuitNo();
    void OnClickQuitYes();
};

}  // namespace qv
