#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace qv {

class Text;

// Fills a prompt's text with its wording. The game is played by touch and by mouse alike, so
// the touch-screen wording is the one shown; the desktop wording is kept for the scenes.
class TutorialText : public Behaviour {
   public:
    Text* tutorialText = nullptr;
    std::string mobileString;
    std::string pcString;
    GameObject* mobileGo = nullptr;

    void OnEnable() override;
};

}  // namespace qv
