#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace qv {

class Scene;

// The long-lived race input: named buttons, the back key and tilt become seven events and two
// steering vectors, for one player or two sharing the device.
class RacingControls : public LongLivedSingleton<RacingControls> {
public:
    // Each event has its own handler type, as a car subscribes to each separately.
    using Spin = Event<>;
    using Spin2 = Event<>;
    using Boost = Event<>;
    using Boost2 = Event<>;
    using Powerplay = Event<>;
    using Powerplay2 = Event<>;
    using Back = Event<>;

    Spin OnSpinPressed;
    Spin2 OnSpin2Pressed;
    Boost OnBoostPressed;
    Boost2 OnBoost2Pressed;
    Powerplay OnPowerplayPressed;
    Powerplay2 OnPowerplay2Pressed;
    Back OnBackPressed;
    glm::vec2 moveContex{0, 0};
    glm::vec2 moveContex2{0, 0};
    int mobileControlType = 0;
    bool splitScreen = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnTouchTurnDown(bool isLeft);
    void OnTouchTurnUp();
    void OnTouchTurnDown2(bool isLeft);
    void OnTouchTurnUp2();
    void OnMobileControlSpin() { OnSpinPressed.Raise(); }
    void OnMobileControlBoost() { OnBoostPressed.Raise(); }
    void OnMobileControlPowerplay() { OnPowerplayPressed.Raise(); }
    void OnMobileControlSpin2() { OnSpin2Pressed.Raise(); }
    void OnMobileControlBoost2() { OnBoost2Pressed.Raise(); }
    void OnMobileControlPowerplay2() { OnPowerplay2Pressed.Raise(); }

private:
    void OnSpin();
    void OnBoost();
    void OnPowerplay();
    void OnMove();
    void OnBack();
    void OnSceneLoaded(Scene& scene);
    bool TurnButtonsSteer() const;
};

}  // namespace qv
