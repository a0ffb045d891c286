#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class Button;
class RacingControls;

// The back key in the menu (Escape, and the phone's back key): it presses the first listed
// back or close button that is showing, or asks whether to quit when home shows and none is.
class BackManager : public Behaviour {
public:
    static constexpr float repeatGuardSeconds = 0.2f;  // game time; a second press within it is ignored

    std::vector<Button*> backButtons;  // in priority order: pop-ups and panels before screens
    // When set, looks the buttons up at each press instead, in the same order, for a scene whose
    // hidden screens make their buttons only when first shown.
    std::function<std::vector<Button*>()> findBackButtons;
    RacingControls* racingControls = nullptr;
    bool buttonActive = false;  // the last press found a button showing
    bool backPressed = false;   // a press is being handled

    void OnEnable() override;
    void OnDisable() override;

    void RacingControls_OnBackPressed();

private:
    Routine BackPressedCo();
};

}  // namespace qv
