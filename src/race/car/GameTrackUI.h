#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace qv {

// The race screen's control panel: shows the button set of the race's mode and forwards
// every press to RacingControls.
class GameTrackUI : public Behaviour {
public:
    GameObject* mobileControlsGo = nullptr;
    std::array<GameObject*, 2> mobileControlGameModeBtnsGo{nullptr, nullptr};
    GameObject* nonSplitScreenGo = nullptr;

    void OnEnable() override;

    void OnTouchTurnDown(bool isLeft);
    void OnTouchTurnUp();
    void OnClickSpin();
    void OnClickBoost();
    void OnClickPowerPlay();
    void OnTouchTurnDown2(bool isLeft);
    void OnTouchTurnUp2();
    void OnClickSpin2();
    void OnClickBoost2();
    void OnClickPowerPlay2();
};

}  // namespace qv
